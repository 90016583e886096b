// The game state as JSON, and the state hash over its simulation part.
#include "automation/state_dump.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>

#include "automation/fnv1a.h"
#include "shell/game.h"

using nlohmann::json;

namespace {

// Game texts are single-byte characters; JSON wants UTF-8.
std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte < 0x80) {
      out += character;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

json Value(const Vec3& v) { return json::array({v.x, v.y, v.z}); }
json Value(const std::string& text) { return Latin1ToUtf8(text); }
template <typename T>
  requires std::is_arithmetic_v<T>
json Value(T number) {
  if constexpr (std::is_same_v<T, float>) return static_cast<double>(number);
  else if constexpr (std::is_same_v<T, bool>) return number;
  else if constexpr (std::is_signed_v<T>) return static_cast<int64_t>(number);
  else return static_cast<uint64_t>(number);
}
template <typename T, size_t N>
json Value(const std::array<T, N>& values) {
  json out = json::array();
  for (const T& value : values) out.push_back(Value(value));
  return out;
}
template <typename T, size_t N>
json Value(const T (&values)[N]) {
  json out = json::array();
  for (const T& value : values) out.push_back(Value(value));
  return out;
}

// One key per field, named as the field.
#define VF_FIELD(object, record, field) (object)[#field] = Value((record).field)

// Slots whose `Active`/`InUse` says they hold something, each with its index.
template <typename Table, typename Used, typename ToJson>
json UsedSlots(const Table& table, size_t first, Used used, ToJson toJson) {
  json out = json::array();
  for (size_t index = first; index < table.size(); ++index) {
    if (used(table[index])) out.push_back(toJson(table[index], index));
  }
  return out;
}

json PulseJson(const Pulse& pulse) {
  json out;
  VF_FIELD(out, pulse, PulseValue);
  VF_FIELD(out, pulse, PulseFalling);
  VF_FIELD(out, pulse, PulseStep);
  VF_FIELD(out, pulse, PulseMin);
  VF_FIELD(out, pulse, PulseMax);
  return out;
}

std::string TypeName(const Game& game, uint8_t type) {
  return type < game.UnitTypes.size() ? game.UnitTypes[type].Name : std::string();
}

json UnitJson(const Game& game, const Unit& unit, size_t index) {
  json out;
  out["index"] = index;
  VF_FIELD(out, unit, Experience);
  VF_FIELD(out, unit, Kills);
  VF_FIELD(out, unit, ExperienceLevel);
  VF_FIELD(out, unit, SpreadSkill);
  VF_FIELD(out, unit, CriticalSkill);
  VF_FIELD(out, unit, DodgeSkill);
  VF_FIELD(out, unit, LeadSkill);
  VF_FIELD(out, unit, ReloadSkill);
  VF_FIELD(out, unit, EvadeSkill);
  VF_FIELD(out, unit, ManoeuvreSkill);
  VF_FIELD(out, unit, OrderPhase);
  VF_FIELD(out, unit, OrderTarget);
  VF_FIELD(out, unit, Destination);
  VF_FIELD(out, unit, DestinationRadius);
  VF_FIELD(out, unit, MovePoint);
  VF_FIELD(out, unit, Order);
  VF_FIELD(out, unit, TargetClass);
  VF_FIELD(out, unit, UnitFlags);
  VF_FIELD(out, unit, Position);
  VF_FIELD(out, unit, InUse);
  VF_FIELD(out, unit, Crashing);
  VF_FIELD(out, unit, Owner);
  VF_FIELD(out, unit, HitPoints);
  VF_FIELD(out, unit, HitPointsLastFrame);
  VF_FIELD(out, unit, UnitType);
  VF_FIELD(out, unit, Selected);
  VF_FIELD(out, unit, ReloadTimer);
  VF_FIELD(out, unit, MineLayTimer);
  VF_FIELD(out, unit, LandingTimer);
  VF_FIELD(out, unit, CloakCooldown);
  VF_FIELD(out, unit, Cloaked);
  VF_FIELD(out, unit, DeployTimer);
  VF_FIELD(out, unit, Cargo);
  VF_FIELD(out, unit, Charges);
  VF_FIELD(out, unit, BombsLeft);
  VF_FIELD(out, unit, Squad);
  VF_FIELD(out, unit, DodgeFlash);
  VF_FIELD(out, unit, Airborne);
  VF_FIELD(out, unit, KilledBy);
  VF_FIELD(out, unit, ShieldEnergy);
  VF_FIELD(out, unit, Speed);
  VF_FIELD(out, unit, Heading);
  VF_FIELD(out, unit, Pitch);
  VF_FIELD(out, unit, Velocity);
  VF_FIELD(out, unit, Impulse);
  VF_FIELD(out, unit, TurnThisFrame);
  VF_FIELD(out, unit, Bank);
  VF_FIELD(out, unit, TurnLockTimer);
  VF_FIELD(out, unit, AimError);
  VF_FIELD(out, unit, EvadeTimer);
  VF_FIELD(out, unit, Braking);
  VF_FIELD(out, unit, TargetBearing);
  VF_FIELD(out, unit, MoveBearing);
  out["TypeName"] = Value(TypeName(game, unit.UnitType));
  return out;
}

json PlayerJson(const Player& player, const ProductionQueue& production, size_t index) {
  json out;
  out["index"] = index;
  VF_FIELD(out, player, InGame);
  VF_FIELD(out, player, IsComputer);
  VF_FIELD(out, player, CoreUnit);
  VF_FIELD(out, player, MainColour);
  VF_FIELD(out, player, Palette);
  VF_FIELD(out, player, Money);
  VF_FIELD(out, player, Name);
  VF_FIELD(out, player, SelectionCaps);
  VF_FIELD(out, player, TechLevel);
  VF_FIELD(out, player, Researching);
  VF_FIELD(out, player, ResearchLeft);
  VF_FIELD(out, player, TeledropCaps);
  VF_FIELD(out, player, Kills);
  VF_FIELD(out, player, Losses);
  VF_FIELD(out, player, QuarksDelivered);
  // The queue without its trailing empty entries: 1000 zeros say nothing.
  size_t used = production.Queue.size();
  while (used > 0 && production.Queue[used - 1] == 0) --used;
  json queue = json::array();
  for (size_t i = 0; i < used; ++i) queue.push_back(production.Queue[i]);
  json productionJson;
  productionJson["Queue"] = std::move(queue);
  VF_FIELD(productionJson, production, QueueCount);
  VF_FIELD(productionJson, production, CurrentType);
  VF_FIELD(productionJson, production, Progress);
  VF_FIELD(productionJson, production, Building);
  out["ProductionQueue"] = std::move(productionJson);
  return out;
}

json MessageJson(const Message& message, size_t index) {
  json out;
  out["index"] = index;
  VF_FIELD(out, message, Active);
  VF_FIELD(out, message, TextSize);
  VF_FIELD(out, message, Text);
  VF_FIELD(out, message, Life);
  VF_FIELD(out, message, Colour);
  VF_FIELD(out, message, Visibility);
  VF_FIELD(out, message, FadeStep);
  VF_FIELD(out, message, ScreenX);
  VF_FIELD(out, message, ScreenY);
  VF_FIELD(out, message, DriftX);
  VF_FIELD(out, message, DriftY);
  VF_FIELD(out, message, TextFlags);
  return out;
}

json QuarkBlobJson(const QuarkBlob& blob, size_t index) {
  json out;
  out["index"] = index;
  VF_FIELD(out, blob, Active);
  VF_FIELD(out, blob, Position);
  VF_FIELD(out, blob, Velocity);
  VF_FIELD(out, blob, Amount);
  return out;
}

json ProjectileJson(const Projectile& projectile, size_t index) {
  json out;
  out["index"] = index;
  VF_FIELD(out, projectile, Active);
  VF_FIELD(out, projectile, Position);
  VF_FIELD(out, projectile, Velocity);
  VF_FIELD(out, projectile, Weapon);
  VF_FIELD(out, projectile, Target);
  VF_FIELD(out, projectile, Life);
  VF_FIELD(out, projectile, Missed);
  VF_FIELD(out, projectile, Shooter);
  VF_FIELD(out, projectile, TrailArcSet);
  return out;
}

json MeteorJson(const Meteor& meteor, size_t index) {
  json out;
  out["index"] = index;
  VF_FIELD(out, meteor, Active);
  VF_FIELD(out, meteor, Position);
  VF_FIELD(out, meteor, Velocity);
  VF_FIELD(out, meteor, Quarks);
  VF_FIELD(out, meteor, Delay);
  return out;
}

json MarkerJson(const Marker& marker, size_t index) {
  json out;
  out["index"] = index;
  VF_FIELD(out, marker, Active);
  VF_FIELD(out, marker, Position);
  VF_FIELD(out, marker, FollowUnit);
  VF_FIELD(out, marker, Countdown);
  VF_FIELD(out, marker, Text);
  return out;
}

json ButtonJson(const Button& button, size_t index) {
  json out;
  out["index"] = index;
  VF_FIELD(out, button, X);
  VF_FIELD(out, button, Y);
  VF_FIELD(out, button, Width);
  VF_FIELD(out, button, Height);
  VF_FIELD(out, button, Kind);
  VF_FIELD(out, button, Code);
  VF_FIELD(out, button, Help);
  VF_FIELD(out, button, Caption);
  VF_FIELD(out, button, Colours);
  VF_FIELD(out, button, Lit);
  VF_FIELD(out, button, Visible);
  VF_FIELD(out, button, PressedBy);
  VF_FIELD(out, button, FigureType);
  return out;
}

// Non-empty squads of every player: an empty squad is free, and its old name is replaced when
// it gets a member again.
json SquadsJson(const Game& game) {
  json out = json::array();
  for (size_t player = 1; player < game.Squads.size(); ++player) {
    for (size_t squad = 1; squad <= static_cast<size_t>(kSquadCount); ++squad) {
      const SquadRecord& record = game.Squads[player][squad];
      if (record.MemberCount == 0) continue;
      json members = json::array();
      for (int entry = 0; entry < record.MemberCount; ++entry) members.push_back(record.Members[static_cast<size_t>(entry)]);
      json item;
      item["Player"] = player;
      item["index"] = squad;
      item["Members"] = std::move(members);
      VF_FIELD(item, record, MemberCount);
      VF_FIELD(item, record, Name);
      out.push_back(std::move(item));
    }
  }
  return out;
}

// The computer players' states and the scratch values of the last decision.
json ComputerPlayersJson(const Game& game) {
  json out;
  VF_FIELD(out, game, AIStates);
  VF_FIELD(out, game, HarvesterCount);
  VF_FIELD(out, game, ArmyStrength);
  VF_FIELD(out, game, Wealth);
  VF_FIELD(out, game, ClassUnitCount);
  json lists = json::array();
  for (size_t unitClass = 0; unitClass < static_cast<size_t>(kUnitClassCount); ++unitClass) {
    json list = json::array();
    for (int entry = 1; entry <= game.ClassUnitCount[unitClass]; ++entry) {
      list.push_back(game.ClassUnits[unitClass][static_cast<size_t>(entry)]);
    }
    lists.push_back(std::move(list));
  }
  out["ClassUnits"] = std::move(lists);
  return out;
}

// The command buttons decide what a click does: which are shown, lit, pressed and hovered.
// The command state of a seat: the game's own fields or a copy of another seat's.
template <typename Record>
json ButtonsJson(const Record& game) {
  json out;
  VF_FIELD(out, game, ButtonCount);
  VF_FIELD(out, game, ButtonHovered);
  VF_FIELD(out, game, HoverButton);
  VF_FIELD(out, game, HelpFade);
  VF_FIELD(out, game, HelpText);
  out["ButtonTable"] = UsedSlots(game.ButtonTable, 0, [](const Button& button) {
    return button.Width != 0 || button.Height != 0 || button.Kind != 0 || button.Code != 0;
  }, ButtonJson);
  return out;
}

template <typename Record>
json InputJson(const Record& game) {
  // What the next frame's input step compares with: held keys and buttons, the cursor, drags.
  json keysDown = json::array();
  for (int code = 0; code < kKeyCodes; ++code) {
    if (game.KeyDown[code] != 0) keysDown.push_back(code);
  }
  json out;
  out["KeyDown"] = std::move(keysDown);
  VF_FIELD(out, game, MouseDown);
  VF_FIELD(out, game, CursorX);
  VF_FIELD(out, game, CursorY);
  VF_FIELD(out, game, DragStartX);
  VF_FIELD(out, game, DragStartY);
  VF_FIELD(out, game, DragEndX);
  VF_FIELD(out, game, DragEndY);
  VF_FIELD(out, game, DragRadius);
  VF_FIELD(out, game, MouseButtonHeld);
  VF_FIELD(out, game, HoldFrames);
  VF_FIELD(out, game, UnitHovered);
  VF_FIELD(out, game, HoverUnit);
  VF_FIELD(out, game, PressedButton);
  VF_FIELD(out, game, AreaMode);
  VF_FIELD(out, game, ShakeAmount);
  VF_FIELD(out, game, ScatterRadius);
  // Typing a squad name takes the keyboard away from the commands.
  VF_FIELD(out, game, Renaming);
  VF_FIELD(out, game, RenamingShown);
  VF_FIELD(out, game, RenameText);
  VF_FIELD(out, game, RenameSquad);
  return out;
}

}  // namespace

json SimulationState(const Game& game) {
  json state;
  state["frame"] = game.FramesRun;
  VF_FIELD(state, game, FrameCount);
  VF_FIELD(state, game, Paused);
  VF_FIELD(state, game, SpinSlow);
  VF_FIELD(state, game, SpinMedium);
  VF_FIELD(state, game, SpinFast);
  VF_FIELD(state, game, CrewNameOffset);
  VF_FIELD(state, game, Autoplay);
  json pulses = json::array();
  for (const Pulse& pulse : game.Pulses) pulses.push_back(PulseJson(pulse));
  state["Pulses"] = std::move(pulses);
  // The generator's state as text: JSON readers in other languages lose bits of large numbers.
  state["GameRandom"] = HashText(game.GameRandom.State());

  json tables;
  VF_FIELD(tables, game, UnitUpperBound);
  VF_FIELD(tables, game, BulletUpperBound);
  VF_FIELD(tables, game, ChunkUpperBound);
  state["tables"] = std::move(tables);
  // A table found full in this frame grows at the start of the next.
  json marks;
  VF_FIELD(marks, game, UnitTableFull);
  VF_FIELD(marks, game, BulletTableFull);
  VF_FIELD(marks, game, ChunkTableFull);
  state["tableFull"] = std::move(marks);

  json players = json::array();
  for (size_t index = 1; index <= static_cast<size_t>(kLastPlayer); ++index) {
    players.push_back(PlayerJson(game.Players[index], game.ProductionQueues[index], index));
  }
  state["players"] = std::move(players);

  state["units"] = UsedSlots(game.Units, 1, [](const Unit& unit) { return unit.InUse != 0; },
                             [&game](const Unit& unit, size_t index) { return UnitJson(game, unit, index); });
  // The last firer is copied into the next projectile's Shooter; the last detonation's weapon
  // decides the push of a hit that comes from no projectile.
  VF_FIELD(state, game, FiringUnit);
  VF_FIELD(state, game, DetonatingProjectile);
  state["projectiles"] = UsedSlots(game.Projectiles, 0, [](const Projectile& p) { return p.Active != 0; }, ProjectileJson);
  state["quarkBlobs"] = UsedSlots(game.QuarkBlobs, 0, [](const QuarkBlob& blob) { return blob.Active != 0; }, QuarkBlobJson);
  state["meteors"] = UsedSlots(game.Meteors, 1, [](const Meteor& meteor) { return meteor.Active != 0; }, MeteorJson);
  state["markers"] = UsedSlots(game.Markers, 1, [](const Marker& marker) { return marker.Active != 0; }, MarkerJson);
  state["messages"] = UsedSlots(game.Messages, 0, [](const Message& message) { return message.Active != 0; }, MessageJson);
  state["squads"] = SquadsJson(game);
  state["computerPlayers"] = ComputerPlayersJson(game);
  // The enemies the last area order found, from which each ordered unit draws its target.
  json candidates;
  json counts = json::array();
  json lists = json::array();
  for (int kind = 1; kind <= kCandidateKinds; ++kind) {
    const int16_t count = game.CandidateCount[kind];
    counts.push_back(count);
    json list = json::array();
    for (int entry = 1; entry <= count; ++entry) list.push_back(game.Candidates[kind][entry]);
    lists.push_back(std::move(list));
  }
  candidates["CandidateCount"] = std::move(counts);
  candidates["Candidates"] = std::move(lists);
  state["candidates"] = std::move(candidates);
  // What the human's current selection can do, which decides the command buttons shown.
  const Player& human = game.Players[game.HumanPlayer <= kLastPlayer ? game.HumanPlayer : 1];
  state["selectionCaps"] = json{{"HumanPlayer", game.HumanPlayer},
                                {"SelectionCaps", human.SelectionCaps},
                                {"TeledropCaps", human.TeledropCaps}};

  json camera;
  VF_FIELD(camera, game, CameraX);
  VF_FIELD(camera, game, CameraY);
  VF_FIELD(camera, game, DataFeedOpen);
  VF_FIELD(camera, game, DataFeedUnit);
  state["camera"] = std::move(camera);

  state["buttons"] = ButtonsJson(game);
  state["input"] = InputJson(game);
  // A game of several humans: every other seat's command state as well (none in a game of one).
  if (game.HumanSeats != 0) {
    state["HumanSeats"] = game.HumanSeats;
    struct SeatCommand : InputState, MouseState, ButtonState, CameraState, InfoPanelState {};
    json seats = json::array();
    for (const SeatRecord& seat : game.OtherSeats) {
      SeatCommand command;
      static_cast<InputState&>(command) = seat.Input;
      static_cast<MouseState&>(command) = seat.Mouse;
      static_cast<ButtonState&>(command) = seat.Buttons;
      static_cast<CameraState&>(command) = seat.Camera;
      static_cast<InfoPanelState&>(command) = seat.Panel;
      json out;
      out["Player"] = seat.Player;
      json seatCamera;
      VF_FIELD(seatCamera, command, CameraX);
      VF_FIELD(seatCamera, command, CameraY);
      VF_FIELD(seatCamera, command, DataFeedOpen);
      VF_FIELD(seatCamera, command, DataFeedUnit);
      out["camera"] = std::move(seatCamera);
      out["buttons"] = ButtonsJson(command);
      out["input"] = InputJson(command);
      seats.push_back(std::move(out));
    }
    state["seats"] = std::move(seats);
  }
  return state;
}

std::string HashText(uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// Object keys are kept sorted and numbers are written in their shortest exact form, so equal
// states always give equal text.
static uint64_t HashOf(const json& state) { return Fnv1a(state.dump()); }

uint64_t StateHash(const Game& game) { return HashOf(SimulationState(game)); }

json DumpState(const Game& game) {
  json state = SimulationState(game);
  state["stateHash"] = HashText(HashOf(state));
  return state;
}

bool WriteDump(const Game& game, const std::string& path, std::string& error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = path + ": cannot write the dump";
    return false;
  }
  file << DumpState(game).dump(2) << "\n";
  file.close();
  if (!file) {
    error = path + ": cannot write the dump";
    return false;
  }
  return true;
}
