// The list of controls a player can look up: every mouse action, key and button with what it does.
// The F1 overlay draws it and `--controls` prints it; README's controls section is that print, so
// the two cannot drift apart (a test holds README against it).
#pragma once
#include <span>
#include <string>

struct ControlRow {
  const char* Input;  // the key, mouse action or button, as a player names it
  const char* Effect; // what it does; `code` in backquotes is a command-line option
};

struct ControlSection {
  const char* Heading;  // "mouse", "key", "buttons"
  std::span<const ControlRow> Rows;
};

// The sections in the order they are shown.
std::span<const ControlSection> ControlSections();
// The lines said before and after the tables.
std::span<const char* const> ControlsIntroduction();
std::span<const char* const> ControlsClosing();

// The whole list as Markdown: the introduction, one table per section, the closing line.
std::string ControlsMarkdown();
// The text as it reads on the screen: the backquotes of Markdown left out.
std::string PlainControlText(const char* text);
