// Quark blobs: the pieces of quark fields and of wrecks that harvesters gather.
#pragma once

struct Game;

struct QuarkBlobState {};
