// The list of controls, one row per mouse action, key and button.
#include "control/controls.h"

namespace {

// Holds the list of controls as constant tables of text and hands it out in two forms: spans over
// the tables, and one Markdown string that ControlsMarkdown joins from them. A row table reaches
// readers only through its entry in kSections, which also fixes the order and the heading. The
// data is static and constant, so the spans and the pointers in them stay valid for the whole run.
// The rows only describe the controls; no input is handled here, so a changed key or limit has to
// be changed in these texts by hand.
constexpr ControlRow kMouseRows[] = {
    {"left click on a unit", "select it alone and open its information panel (Left Shift: add it)"},
    {"left drag", "select your units inside the circle (Left Shift: add them)"},
    {"right click or drag on the ground", "move the selection there, or attack the enemies inside the circle"},
    {"right click on an enemy", "attack it"},
    {"V / M / Left Ctrl + right drag", "Wild Weasel / lay mines / teledrop in the circle (a jump costs credits by mass and distance)"},
    {"middle drag", "scroll the view"},
    {"left click or drag on the minimap", "centre the view there"},
};

// Backquotes mark command-line options and paths for Markdown; PlainControlText takes them out
// again. Row texts go into table cells unescaped, so a '|' in one would split its cell.
constexpr ControlRow kKeyRows[] = {
    {"F1", "this list of controls; any key closes it, and the game waits while it is open"},
    {"arrows", "scroll"},
    {"Left Alt + 1 .. 0", "build unit type 1 .. 10 (the production buttons build every type)"},
    {"Backspace / Left Shift + Backspace", "abort the unit being built / clear the production queue"},
    {"Left Ctrl + 1 .. 0", "put the selection into squad 1 .. 10"},
    {"Left Shift + 1 .. 0", "select squad 1 .. 10"},
    {"N over a squad button", "rename the squad: the box starts with its name, Backspace deletes, Enter stores, Left Alt + F4 drops it"},
    {"Left Ctrl + A", "select all combat units"},
    {"W", "select the harvesters"},
    {"H", "hunt"},
    {"hold X, let go", "scatter the selection; the longer held, the wider"},
    {"D", "deploy"},
    {"S", "shield on / off"},
    {"C", "cloak"},
    {"L", "land aircraft and hover vehicles"},
    {"T", "follow one of the selected units with the information panel"},
    {"Delete", "self-destruct the selection"},
    {"Left Ctrl + L", "one tech level up (up to 10)"},
    {"Enter", "a meteor falls at a random point"},
    {"Tab (hold)", "statistics of all players"},
    {"Pause", "pause and resume"},
    {"F2", "minimap on / off, kept for the next game (`--no-minimap` / `--minimap` at start)"},
    {"F8", "sound off / on, kept for the next game (`--mute` starts without sound, `--volume 0..100` sets the volume)"},
    {"F11", "fullscreen on / off, kept for the next game (`--fullscreen`, `--scale K` at start)"},
    {"F5 / F9", "quick save / load the last quick save (`$XDG_DATA_HOME/vectorfront/quicksave`, else `~/.local/share/vectorfront/quicksave`; `--load FILE` starts from a save, see docs/save.md)"},
    {"Escape, Left Alt + F4", "end the game; it is autosaved first, and `--continue` goes on from there"},
};

constexpr ControlRow kButtonRows[] = {
    {"top left, production", "left click: build that type; right click: abort it while it is being built, else take one out of the queue"},
    {"top right", "research the next tech level; end the game (autosaved first, as with Escape)"},
    {"right edge, commands", "shown for what the selection can do; Wild Weasel and Lay Mines wait for a right drag"},
    {"bottom, squads", "left click selects the squad; the number is its size"},
};

constexpr ControlRow kEndScreenRows[] = {
    {"N", "a new game with a new seed, in the same window"},
    {"R", "watch the game just played in the replay viewer; Escape there brings this screen back"},
    {"Escape", "end the program"},
};

// Each span takes its length from its array, so a row added above is picked up without a count to
// change.
constexpr ControlSection kSections[] = {
    {"mouse", kMouseRows},
    {"key", kKeyRows},
    {"buttons", kButtonRows},
    {"key on the end screen", kEndScreenRows},
};

// Each entry is one output line, and sentences run on across entries without a trailing space.
// Whoever joins the lines has to put a newline or a space between them.
constexpr const char* kIntroduction[] = {
    "The mouse moves the game's own cursor; pushing it against a screen edge scrolls the map. A tablet",
    "or a remote desktop's pointer moves it as well; with such a pointer the outermost row or column",
    "of the picture scrolls. Keys are read by their place on the keyboard, so the letters below are",
    "those of a US layout.",
};

constexpr const char* kClosing[] = {
    "Resting the cursor on a button shows what it does at the top left.",
};

}  // namespace

std::span<const ControlSection> ControlSections() { return kSections; }
std::span<const char* const> ControlsIntroduction() { return kIntroduction; }
std::span<const char* const> ControlsClosing() { return kClosing; }

// Every table begins with an empty line, which parts it from the text or table before it. The
// second header cell is left blank, so the heading stands over the inputs alone.
std::string ControlsMarkdown() {
  std::string text;
  for (const char* line : kIntroduction) text += std::string(line) + "\n";
  for (const ControlSection& section : kSections) {
    text += "\n| " + std::string(section.Heading) + " | |\n|---|---|\n";
    // The leading std::string makes the whole chain a string concatenation; two plain character
    // pointers cannot be added. The row {"D", "deploy"} becomes "| D | deploy |".
    for (const ControlRow& row : section.Rows) text += "| " + std::string(row.Input) + " | " + row.Effect + " |\n";
  }
  // The empty line ends the last table; without it Markdown would take the closing line for one
  // more row.
  text += "\n";
  for (const char* line : kClosing) text += std::string(line) + "\n";
  return text;
}

// Copies all characters but the backquotes, so "`--scale K` at start" becomes "--scale K at
// start". The text must not be null and must end in a zero byte, which is what stops the loop.
std::string PlainControlText(const char* text) {
  std::string plain;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c != '`') plain += *c;
  }
  return plain;
}
