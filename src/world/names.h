// Squad and crew names: word lists, surnames and the name templates.
#pragma once

struct Game;

struct NameState {};
