// The fields of every stored record, listed once: name, member and use. The save file, the JSON
// dump and the state hash all walk these lists, so a field is added, renamed or dropped in one
// place (field_list.h says how a list is written and checked).
#pragma once

#include "automation/field_list.h"
#include "shell/game.h"

// ---- Records of the tables ---------------------------------------------------------------------

VF_RECORD(Vec3, VF_FIELD(x, kStored), VF_FIELD(y, kStored), VF_FIELD(z, kStored));

VF_RECORD(Unit,
          VF_FIELD(Experience, kStored), VF_FIELD(Kills, kStored), VF_FIELD(ExperienceLevel, kStored),
          VF_FIELD(SpreadSkill, kStored), VF_FIELD(CriticalSkill, kStored), VF_FIELD(DodgeSkill, kStored),
          VF_FIELD(LeadSkill, kStored), VF_FIELD(ReloadSkill, kStored), VF_FIELD(EvadeSkill, kStored),
          VF_FIELD(ManoeuvreSkill, kStored), VF_FIELD(OrderPhase, kStored), VF_FIELD(OrderTarget, kStored),
          VF_FIELD(Destination, kStored), VF_FIELD(DestinationRadius, kStored), VF_FIELD(MovePoint, kStored),
          VF_FIELD(Order, kStored), VF_FIELD(TargetClass, kStored), VF_FIELD(UnitFlags, kStored),
          VF_FIELD(Position, kStored), VF_FIELD(InUse, kStored), VF_FIELD(Crashing, kStored),
          VF_FIELD(Owner, kStored), VF_FIELD(HitPoints, kStored), VF_FIELD(HitPointsLastFrame, kStored),
          VF_FIELD(UnitType, kStored), VF_FIELD(Selected, kStored), VF_FIELD(ReloadTimer, kStored),
          VF_FIELD(MineLayTimer, kStored), VF_FIELD(LandingTimer, kStored), VF_FIELD(CloakCooldown, kStored),
          VF_FIELD(Cloaked, kStored), VF_FIELD(DeployTimer, kStored), VF_FIELD(Cargo, kStored),
          VF_FIELD(Charges, kStored), VF_FIELD(BombsLeft, kStored), VF_FIELD(Squad, kStored),
          VF_FIELD(DodgeFlash, kStored), VF_FIELD(Airborne, kStored), VF_FIELD(KilledBy, kStored),
          VF_FIELD(ShieldEnergy, kStored), VF_FIELD(Speed, kStored), VF_FIELD(Heading, kStored),
          VF_FIELD(Pitch, kStored), VF_FIELD(Velocity, kStored), VF_FIELD(Impulse, kStored),
          VF_FIELD(TurnThisFrame, kStored), VF_FIELD(Bank, kStored), VF_FIELD(TurnLockTimer, kStored),
          VF_FIELD(AimError, kStored), VF_FIELD(EvadeTimer, kStored), VF_FIELD(Braking, kStored),
          VF_FIELD(TargetBearing, kStored), VF_FIELD(MoveBearing, kStored));

VF_RECORD(Player,
          VF_FIELD(InGame, kStored), VF_FIELD(IsComputer, kStored), VF_FIELD(CoreUnit, kStored),
          VF_FIELD(MainColour, kStored), VF_FIELD(Palette, kStored), VF_FIELD(Money, kStored),
          VF_FIELD(Name, kStored), VF_FIELD(SelectionCaps, kStored), VF_FIELD(TechLevel, kStored),
          VF_FIELD(Researching, kStored), VF_FIELD(ResearchLeft, kStored), VF_FIELD(TeledropCaps, kStored),
          VF_FIELD(Kills, kStored), VF_FIELD(Losses, kStored), VF_FIELD(QuarksDelivered, kStored));

VF_RECORD(ProductionQueue,
          VF_FIELD(Queue, kSavedOwnDump),  // dumped without its trailing empty entries
          VF_FIELD(QueueCount, kStored), VF_FIELD(CurrentType, kStored), VF_FIELD(Progress, kStored),
          VF_FIELD(Building, kStored));

VF_RECORD(Message,
          VF_FIELD(Active, kStored), VF_FIELD(TextSize, kStored), VF_FIELD(Text, kStored), VF_FIELD(Life, kStored),
          VF_FIELD(Colour, kStored), VF_FIELD(Visibility, kStored), VF_FIELD(FadeStep, kStored),
          VF_FIELD(ScreenX, kStored), VF_FIELD(ScreenY, kStored), VF_FIELD(DriftX, kStored),
          VF_FIELD(DriftY, kStored), VF_FIELD(TextFlags, kStored));

VF_RECORD(QuarkBlob,
          VF_FIELD(Active, kStored), VF_FIELD(Position, kStored), VF_FIELD(Velocity, kStored),
          VF_FIELD(Amount, kStored));

VF_RECORD(Projectile,
          VF_FIELD(Active, kStored), VF_FIELD(Position, kStored), VF_FIELD(Velocity, kStored),
          VF_FIELD(Weapon, kStored), VF_FIELD(Target, kStored), VF_FIELD(Life, kStored), VF_FIELD(Missed, kStored),
          VF_FIELD(Shooter, kStored), VF_FIELD(TrailArcSet, kStored));

VF_RECORD(Meteor,
          VF_FIELD(Active, kStored), VF_FIELD(Position, kStored), VF_FIELD(Velocity, kStored),
          VF_FIELD(Quarks, kStored), VF_FIELD(Delay, kStored));

VF_RECORD(Marker,
          VF_FIELD(Active, kStored), VF_FIELD(Position, kStored), VF_FIELD(FollowUnit, kStored),
          VF_FIELD(Countdown, kStored), VF_FIELD(Text, kStored));

VF_RECORD(Button,
          VF_FIELD(X, kStored), VF_FIELD(Y, kStored), VF_FIELD(Width, kStored), VF_FIELD(Height, kStored),
          VF_FIELD(Kind, kStored), VF_FIELD(Code, kStored), VF_FIELD(Help, kStored), VF_FIELD(Caption, kStored),
          VF_FIELD(Colours, kStored), VF_FIELD(Lit, kStored), VF_FIELD(Visible, kStored),
          VF_FIELD(PressedBy, kStored), VF_FIELD(FigureType, kStored));

// The count comes first: the file stores only the member entries up to the last one in use.
VF_RECORD(SquadRecord,
          VF_FIELD(MemberCount, kStored),
          VF_FIELD(Members, kOwnSave | kOwnDump),  // the dump shows the first MemberCount entries
          VF_FIELD(Name, kStored));

VF_RECORD(HardPlayerMemory, VF_FIELD(AttackTarget, kSaved));  // dumped by OpponentState's own form

VF_RECORD(Pulse,
          VF_FIELD(PulseValue, kStored), VF_FIELD(PulseFalling, kStored), VF_FIELD(PulseStep, kStored),
          VF_FIELD(PulseMin, kStored), VF_FIELD(PulseMax, kStored));

// The records below are reached only through saved-only fields: the dump never shows them.
VF_RECORD(MouseBufferRecord,
          VF_FIELD(Dx, kSaved), VF_FIELD(Dy, kSaved), VF_FIELD(Wheel, kSaved), VF_FIELD(Buttons, kSaved));

VF_RECORD(Spark,
          VF_FIELD(Position, kSaved), VF_FIELD(Velocity, kSaved), VF_FIELD(Colour, kSaved),
          VF_FIELD(ColourStep, kSaved), VF_FIELD(Life, kSaved), VF_FIELD(Falls, kSaved), VF_FIELD(InUse, kSaved));

VF_RECORD(Ring,
          VF_FIELD(Centre, kSaved), VF_FIELD(Radius, kSaved), VF_FIELD(Growth, kSaved), VF_FIELD(Colour, kSaved),
          VF_FIELD(Life, kSaved), VF_FIELD(Brightness, kSaved), VF_FIELD(FadeStep, kSaved), VF_FIELD(InUse, kSaved));

VF_RECORD(Beam,
          VF_FIELD(Start, kSaved), VF_FIELD(End, kSaved), VF_FIELD(Colour, kSaved), VF_FIELD(EndColour, kSaved),
          VF_FIELD(Life, kSaved), VF_FIELD(Brightness, kSaved), VF_FIELD(FadeStep, kSaved), VF_FIELD(InUse, kSaved),
          VF_FIELD(BeamStyle, kSaved), VF_FIELD(Segments, kSaved), VF_FIELD(Jitter, kSaved));

VF_RECORD(ArcSet,
          VF_FIELD(Centre, kSaved), VF_FIELD(ArcYaw, kSaved), VF_FIELD(ArcPitch, kSaved),
          VF_FIELD(ArcYawSpeed, kSaved), VF_FIELD(ArcPitchSpeed, kSaved), VF_FIELD(ArcLength, kSaved),
          VF_FIELD(ArcCount, kSaved), VF_FIELD(ArcWidth, kSaved), VF_FIELD(Colour, kSaved),
          VF_FIELD(TipColour, kSaved), VF_FIELD(Life, kSaved), VF_FIELD(Brightness, kSaved),
          VF_FIELD(FadeStep, kSaved), VF_FIELD(InUse, kSaved), VF_FIELD(FollowProjectile, kSaved));

VF_RECORD(Debris,
          VF_FIELD(InUse, kSaved), VF_FIELD(Colour, kSaved), VF_FIELD(Position, kSaved), VF_FIELD(Velocity, kSaved),
          VF_FIELD(Spin, kSaved), VF_FIELD(Life, kSaved), VF_FIELD(Shape, kSaved), VF_FIELD(ScreenPoints, kSaved),
          VF_FIELD(PointCount, kSaved));

// ---- The game's state records --------------------------------------------------------------
// The save stores them in the order save_game.cpp names them, the dump and the hash in the order
// state_dump.cpp names them; within a record both follow its list.

VF_RECORD(FrameState,
          VF_FIELD(Paused, kStored),
          VF_FIELD(LastFrameTick, kNotStored),  // the running loop's pacing
          VF_FIELD(FrameElapsed, kNotStored),
          VF_FIELD(CrewNameOffset, kStored), VF_FIELD(FrameCount, kStored), VF_FIELD(SpinSlow, kStored),
          VF_FIELD(SpinMedium, kStored), VF_FIELD(SpinFast, kStored), VF_FIELD(Pulses, kStored),
          VF_FIELD(ExitRequested, kNotStored),  // the running program's
          VF_FIELD(FramesRun, kStored, "", "frame"),
          VF_FIELD(Autoplay, kStored),
          VF_FIELD(Observer, kNotStored));

// Both generators are saved, so that the picture goes on the same as well; the cosmetic one
// never changes the game and is left out of the dump and the hash.
VF_RECORD(RandomState, VF_FIELD(GameRandom, kStored), VF_FIELD(CosmeticRandom, kSaved));

VF_RECORD(TableState,
          VF_FIELD(UnitUpperBound, kStored, "tables"), VF_FIELD(BulletUpperBound, kStored, "tables"),
          VF_FIELD(ChunkUpperBound, kStored, "tables"),
          // A table found full in this frame grows at the start of the next.
          VF_FIELD(UnitTableFull, kStored, "tableFull"), VF_FIELD(BulletTableFull, kStored, "tableFull"),
          VF_FIELD(ChunkTableFull, kStored, "tableFull"));

VF_RECORD(MessageState, VF_FIELD(Messages, kSavedOwnDump));

// The last firer is copied into the next projectile's Shooter.
VF_RECORD(FiringState, VF_FIELD(FiringUnit, kStored));

VF_RECORD(UnitState, VF_FIELD(Units, kSavedOwnDump));

VF_RECORD(PlayerState,
          VF_FIELD(HumanPlayer, kStored, "selectionCaps"),
          VF_FIELD(Players, kSavedOwnDump),
          VF_FIELD(ProductionQueues, kSavedOwnDump),  // dumped inside each player's object
          VF_FIELD(ResearchCost, kSaved));            // a constant of the rules, set at start-up

// The enemies the last area order found, from which each ordered unit draws its target.
VF_RECORD(TargetingState, VF_FIELD(CandidateCount, kSavedOwnDump), VF_FIELD(Candidates, kSavedOwnDump));

// The computer players' states and the scratch values of the last decision.
VF_RECORD(ComputerPlayerState,
          VF_FIELD(AIStates, kStored, "computerPlayers"), VF_FIELD(HarvesterCount, kStored, "computerPlayers"),
          VF_FIELD(ArmyStrength, kStored, "computerPlayers"), VF_FIELD(Wealth, kStored, "computerPlayers"),
          VF_FIELD(ClassUnits, kSavedOwnDump), VF_FIELD(ClassUnitCount, kStored, "computerPlayers"));

// The chosen opponents and the hard players' memory. Saved always; dumped and hashed only when
// some side plays another than the classic opponent, so that a classic game's dump and hash stay
// what they were before the choice existed.
VF_RECORD(OpponentState, VF_FIELD(Difficulties, kSavedOwnDump), VF_FIELD(HardMemories, kSavedOwnDump));

VF_RECORD(SquadState, VF_FIELD(Squads, kSavedOwnDump));

// The last detonation's projectile decides the push of a hit that comes from no projectile.
VF_RECORD(ProjectileState, VF_FIELD(Projectiles, kSavedOwnDump), VF_FIELD(DetonatingProjectile, kStored));

VF_RECORD(QuarkBlobState, VF_FIELD(QuarkBlobs, kSavedOwnDump));

VF_RECORD(MeteorState, VF_FIELD(Meteors, kSavedOwnDump), VF_FIELD(Markers, kSavedOwnDump));

// The dump shows what the next frame's input step compares with: held keys and buttons, the
// cursor, drags, and the squad name being typed (which takes the keyboard from the commands).
VF_RECORD(InputState,
          VF_FIELD(KeyboardBuffer, kSaved),
          VF_FIELD(KeyDown, kSavedOwnDump),  // the dump lists the codes held
          VF_FIELD(KeyWasDown, kSaved), VF_FIELD(MouseBuffer, kSaved), VF_FIELD(MouseMove, kSaved),
          VF_FIELD(MouseDown, kStored, "input"), VF_FIELD(MouseWasDown, kSaved),
          VF_FIELD(CursorX, kStored, "input"), VF_FIELD(CursorY, kStored, "input"),
          VF_FIELD(Renaming, kStored, "input"), VF_FIELD(RenamingShown, kStored, "input"),
          VF_FIELD(RenameText, kStored, "input"), VF_FIELD(RenameSquad, kStored, "input"));

VF_RECORD(MouseState,
          VF_FIELD(DragStartX, kStored, "input"), VF_FIELD(DragStartY, kStored, "input"),
          VF_FIELD(DragEndX, kStored, "input"), VF_FIELD(DragEndY, kStored, "input"),
          VF_FIELD(DragRadius, kStored, "input"), VF_FIELD(MouseButtonHeld, kStored, "input"),
          VF_FIELD(HoldFrames, kStored, "input"), VF_FIELD(UnitHovered, kStored, "input"),
          VF_FIELD(HoverUnit, kStored, "input"), VF_FIELD(PressedButton, kStored, "input"),
          VF_FIELD(AreaMode, kStored, "input"), VF_FIELD(ShakeAmount, kStored, "input"),
          VF_FIELD(ScatterRadius, kStored, "input"),
          VF_FIELD(InfoName, kSaved), VF_FIELD(InfoHealth, kSaved), VF_FIELD(InfoStatus, kSaved));

// The command buttons decide what a click does: which are shown, lit, pressed and hovered.
VF_RECORD(ButtonState,
          VF_FIELD(ButtonTable, kSavedOwnDump),  // the dump lists the buttons set up
          VF_FIELD(ButtonCount, kStored, "buttons"), VF_FIELD(ButtonHovered, kStored, "buttons"),
          VF_FIELD(HoverButton, kStored, "buttons"), VF_FIELD(HelpText, kStored, "buttons"),
          VF_FIELD(HelpFade, kStored, "buttons"));

VF_RECORD(CameraState,
          VF_FIELD(CameraX, kStored, "camera"), VF_FIELD(CameraY, kStored, "camera"),
          VF_FIELD(ViewScale, kSaved), VF_FIELD(ScrollX, kSaved), VF_FIELD(ScrollY, kSaved));

// Not listed: the view's records (render/view.h: the projection scratch, the glint level, the
// icon unit, the panel's texts), which only the picture uses and which are never saved or hashed.

VF_RECORD(EffectState,
          VF_FIELD(Chunks, kSaved), VF_FIELD(Rings, kSaved), VF_FIELD(Beams, kSaved), VF_FIELD(Arcs, kSaved),
          VF_FIELD(Debris, kSaved), VF_FIELD(CasingSide, kSaved));

VF_RECORD(InfoPanelState,
          VF_FIELD(DataFeedOpen, kStored, "camera"), VF_FIELD(DataFeedUnit, kStored, "camera"),
          VF_FIELD(DataFeedLines, kSaved));  // drawn from the seed at start-up

// A network game's other human seats, each with the command state HumanPlayer's has in the
// records above. Saved always; dumped and hashed only in a game of several humans, so that a
// game of one human's dump and hash stay what they were before seats existed.
VF_RECORD(SeatRecord,
          VF_FIELD(Player, kStored), VF_FIELD(Input, kSavedOwnDump), VF_FIELD(Mouse, kSavedOwnDump),
          VF_FIELD(Buttons, kSavedOwnDump), VF_FIELD(Camera, kSavedOwnDump), VF_FIELD(Panel, kSavedOwnDump));

VF_RECORD(SeatState,
          VF_FIELD(HumanSeats, kSavedOwnDump),
          VF_FIELD(OtherSeats, kOwnSave | kOwnDump),  // the count, then each seat's record
          VF_FIELD(LeavingSeats, kNotStored),   // this frame's requests to leave, for the program
          VF_FIELD(LocalSeat, kNotStored));     // the running program's player

VF_RECORD(SoundState,
          VF_FIELD(SoundOn, kNotStored),  // the running program's switch
          VF_FIELD(SoundEvents, kNotStored),  // emptied every frame
          VF_FIELD(HumanShortOfMoney, kSaved));

// The end screen's record (control/game_statistics_state.h): saved only, in the file's optional
// last section, and never part of the walk the dump and the hash make; the dump shows it apart.
VF_RECORD(PlayerTally,
          VF_FIELD(TookPart, kSaved), VF_FIELD(UnitsBuilt, kSaved), VF_FIELD(UnitsLost, kSaved),
          VF_FIELD(Kills, kSaved), VF_FIELD(QuarksDelivered, kSaved), VF_FIELD(CreditsSpent, kSaved),
          VF_FIELD(HighestTechLevel, kSaved), VF_FIELD(OutAtFrame, kSaved), VF_FIELD(LastMoney, kSaved),
          VF_FIELD(LastQuarks, kSaved), VF_FIELD(LastInGame, kSaved));

VF_RECORD(PlayerSample, VF_FIELD(ArmyStrength, kSaved), VF_FIELD(Money, kSaved), VF_FIELD(UnitCount, kSaved));

VF_RECORD(StatisticsSample, VF_FIELD(Frame, kSaved), VF_FIELD(Players, kSaved));
