// The SDL2 window platform: the game's window, its keyboard and mouse, the picture and the clock.
#include "platform/sdl_platform.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl_audio.h"
#include "platform/sdl_input.h"
#include "platform/sdl_window.h"

// The key table is written with USB usage numbers; SDL's scancodes are those numbers.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_ESCAPE == 41 && SDL_SCANCODE_F11 == 68 &&
              SDL_SCANCODE_PAUSE == 72 && SDL_SCANCODE_UP == 82 && SDL_SCANCODE_KP_ENTER == 88 &&
              SDL_SCANCODE_LCTRL == 224 && SDL_SCANCODE_RGUI == 231 && SDL_NUM_SCANCODES == 512);

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class SdlPlatform final : public Platform {
 public:
  ~SdlPlatform() override {
    audio_.reset();  // before SDL_Quit, which would pull the device from under it
    if (x11Library_ != nullptr) SDL_UnloadObject(x11Library_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) {
      SDL_SetRelativeMouseMode(SDL_FALSE);
      SDL_DestroyWindow(window_);
    }
    SDL_Quit();
  }

  // The name of a video driver that draws nowhere a person can see, or null.
  static const char* ShowsNothing(const char* driver) {
    if (driver == nullptr) return nullptr;
    for (const char* invisible : {"offscreen", "dummy"}) {
      if (SDL_strcasecmp(driver, invisible) == 0) return invisible;
    }
    return nullptr;
  }
  // True when SDL_VIDEODRIVER names the driver (it may list several, separated by commas).
  static bool Requested(const char* driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked == nullptr) return false;
    const std::string list = std::string(",") + asked + ",";
    std::string lowered;
    for (const char character : list) lowered += static_cast<char>(SDL_tolower(static_cast<unsigned char>(character)));
    return lowered.find(std::string(",") + driver + ",") != std::string::npos;
  }

  // Returns false with a message in `error` when no window can be had.
  bool Open(const WindowOptions& options, std::string& error) {
    // Raw counts, one per game pixel: SDL would otherwise divide relative motion by the scale.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
    // Pixels stay sharp at any scale.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The loop sets its own pace of 40 frames a second; waiting for the display's refresh as well
    // would make frames late.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    // With no display SDL falls back to a driver that shows nothing, and the game would run
    // unseen with no way to stop it. Such a driver is used only when it was asked for by name.
    if (const char* driver = ShowsNothing(SDL_GetCurrentVideoDriver()); driver != nullptr && !Requested(driver)) {
      error = std::string("no display was found (SDL could only offer its '") + driver + "' video driver)";
      return false;
    }
    startCounter_ = SDL_GetPerformanceCounter();
    counterFrequency_ = SDL_GetPerformanceFrequency();
    SDL_Rect desktop{0, 0, kWidth, kHeight};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) SDL_GetDisplayBounds(0, &desktop);
    const int scale = ChooseWindowScale(options.Scale, desktop.w, desktop.h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Vectorfront", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kWidth * scale, kHeight * scale, flags);
    if (window_ == nullptr) {
      error = SDL_GetError();
      return false;
    }
    SDL_SetWindowMinimumSize(window_, kWidth / 4, kHeight / 4);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // An OpenGL without a graphics card (a virtual machine, a headless X server) costs far more
    // processor time for the same picture than drawing it straight into the window ourselves;
    // a renderer named in SDL_RENDER_DRIVER is kept as asked.
    if (renderer_ != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && RasterisesOnProcessor(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
    if (renderer_ == nullptr) {
      // The window's own pixels, shared with the X server, without a texture in between.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      // Where a window has no pixels of its own (Wayland), the renderer it is after all.
      if (SDL_GetWindowSurface(window_) == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (renderer_ != nullptr) {
      // A fixed logical size keeps the aspect ratio and fills the rest of a resized or
      // fullscreen window with black bars.
      SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
      if (!CreateTexture()) {
        error = SDL_GetError();
        return false;
      }
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      SDL_RenderPresent(renderer_);
    } else if (SDL_GetWindowSurface(window_) == nullptr) {
      error = SDL_GetError();
      return false;
    }
    // Sound is a bonus: without an audio device the game plays on in silence.
    audio_ = std::make_unique<SdlAudio>();
    muted_ = options.Muted;
    if (!audio_->Open({.Muted = options.Muted, .Volume = options.Volume})) {
      audio_.reset();
      std::fprintf(stderr, "vectorfront: no sound device found; playing without sound\n");
    }
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    SDL_DisableScreenSaver();
    // The game reads keys, never text: an input method left on could swallow key presses.
    SDL_StopTextInput();
    // A game just started is the window the user is looking at; the focus events that follow
    // (some window managers send none) correct this.
    SetFocus(true);
    SetUpPointerQuery();
    return true;
  }

  bool PlaysSound() override { return audio_ != nullptr; }
  void PlaySounds(std::span<const SoundCue> cues, bool paused) override {
    if (audio_ != nullptr) audio_->Play(cues, paused);
  }

  bool PumpMessages() override {
    // The system pointer is read before the events are handled: relative motion that moved it
    // there is then among these events, and an absolute move is one that came without any.
    PointerReading pointer = ReadSystemPointer();
    relativeMotionSeen_ = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event);
    FollowAbsolutePointer(pointer);
    return !quit_;
  }

  void ReadKeyboard(uint8_t (&keys)[256]) override { input_.ReadKeyboard(keys); }
  void ReadMouse(MouseReading& mouse) override { input_.ReadMouse(mouse); }

  // Relative mouse mode hides the pointer and holds it in the window, which is all that parking
  // it at one spot was for; the game draws its own cursor from the relative motion.
  void ParkSystemCursor() override {
    if (input_.Focused() && SDL_GetRelativeMouseMode() == SDL_FALSE) Grab(true);
  }

  void ReleaseKeyboard() override { input_.ReleaseKeyboard(); }

  void TakeProgramRequests(std::vector<ProgramRequest>& requests) override {
    requests.insert(requests.end(), requests_.begin(), requests_.end());
    requests_.clear();
  }

  void CaptureInput(bool captured) override { input_.SetCaptured(captured); }
  bool TakeCapturedPress() override { return input_.TakeCapturedPress(); }

  bool TakeSwitchChanges(WindowSwitches& switches) override {
    if (!switchesChanged_) return false;
    switchesChanged_ = false;
    switches.Muted = audio_ != nullptr ? audio_->Muted() : muted_;
    switches.Fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return true;
  }

  void Present(std::span<const uint32_t> pixels) override {
    if (pixels.size() != static_cast<size_t>(kWidth) * kHeight) return;
    if (renderer_ != nullptr) {
      if (texture_ == nullptr && !CreateTexture()) return;
      // 0x00BBGGRR is XBGR8888 as it stands: no conversion.
      SDL_UpdateTexture(texture_, nullptr, pixels.data(), kWidth * static_cast<int>(sizeof(uint32_t)));
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_RenderPresent(renderer_);
    } else {
      PresentToWindowSurface(pixels);
    }
  }

  // Milliseconds since the window opened, from the high-resolution counter. SDL_GetTicks would do,
  // but it rounds the part of a second towards zero, so once or twice a second one of its
  // milliseconds is a millisecond short or long, and a frame with it starts 1 ms off the grid.
  uint32_t Ticks() override {
    const Uint64 elapsed = SDL_GetPerformanceCounter() - startCounter_;
    return static_cast<uint32_t>(elapsed / counterFrequency_ * 1000 + elapsed % counterFrequency_ * 1000 / counterFrequency_);
  }

  // Sleeps through the bulk of the wait and polls the last millisecond in short naps: a frame then
  // starts within a fraction of a millisecond of its tick while the game holds no core.
  void WaitUntil(uint32_t tick) override {
    for (;;) {
      const int32_t remaining = static_cast<int32_t>(tick - Ticks());  // wraps like the ticks
      if (remaining <= 0) return;
      if (remaining >= 2) {
        SDL_Delay(static_cast<Uint32>(remaining - 1));
      } else {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
  }

  double SecondsSinceMidnight() override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = now.time_since_epoch();
    const double fraction =
        std::chrono::duration<double>(sinceEpoch - std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
  }

 private:
  // True for the OpenGL renderers of Mesa that run on the processor.
  static bool RasterisesOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    const unsigned char* name = getString(kGlRenderer);
    if (name == nullptr) return false;
    const std::string rendererName(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
      if (rendererName.find(software) != std::string::npos) return true;
    }
    return false;
  }

  void PresentToWindowSurface(std::span<const uint32_t> pixels) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made anew after a resize
    if (surface == nullptr) return;
    const Uint32 format = surface->format->format;
    const bool sameOrder = format == SDL_PIXELFORMAT_XBGR8888 || format == SDL_PIXELFORMAT_ABGR8888;
    const bool swapped = format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888;
    if (sameOrder || swapped) {
      if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
      scaler_.Scale(pixels.data(), kWidth, kHeight, static_cast<uint32_t*>(surface->pixels), surface->pitch, surface->w,
                    surface->h, swapped);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
      // Only the rows that changed go to the display server.
      bands_.clear();
      for (const RowBand& band : scaler_.Changed()) bands_.push_back({0, band.First, surface->w, band.Last - band.First});
      if (!bands_.empty()) SDL_UpdateWindowSurfaceRects(window_, bands_.data(), static_cast<int>(bands_.size()));
      return;
    }
    // Any other screen format: SDL converts and scales, slower but right.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), kWidth, kHeight, 32,
                                                              kWidth * 4, SDL_PIXELFORMAT_XBGR8888);
    if (picture == nullptr) return;
    const PictureRect rect = LetterboxRect(surface->w, surface->h, kWidth, kHeight);
    SDL_Rect target{rect.X, rect.Y, rect.Width, rect.Height};
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_BlitScaled(picture, nullptr, surface, &target);
    SDL_FreeSurface(picture);
    SDL_UpdateWindowSurface(window_);
  }

  bool CreateTexture() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    return texture_ != nullptr;
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
        // Uncovered, shown again or resized: the window's pixels must all be sent again.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
            event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          scaler_.Invalidate();
        }
        break;
      case SDL_KEYDOWN:
        if (IsProgramKey(event.key.keysym.scancode) && event.key.repeat == 0) input_.CapturedKey();
        if (event.key.keysym.scancode == SDL_SCANCODE_F1) {
          // F1 shows the list of controls: the program's, like F5, never the game's.
          if (event.key.repeat == 0) requests_.push_back({ProgramRequestKind::ShowControls});
          break;
        }
        if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
          // F11 belongs to the window, not to the game: it is never passed on.
          if (event.key.repeat == 0) {
            ToggleFullscreen();
            switchesChanged_ = true;
          }
          break;
        }
        if (event.key.keysym.scancode == SDL_SCANCODE_F8) {
          // F8 mutes and unmutes; like F11 it is the window's, not a key of the game.
          if (event.key.repeat == 0) {
            if (audio_ != nullptr) audio_->ToggleMute();
            muted_ = !muted_;
            switchesChanged_ = true;
          }
          break;
        }
        if (event.key.keysym.scancode == SDL_SCANCODE_F5 || event.key.keysym.scancode == SDL_SCANCODE_F9) {
          // Quick save and quick load act on the game as a whole, between frames; the game's own
          // keys never see them.
          if (event.key.repeat == 0) {
            requests_.push_back({event.key.keysym.scancode == SDL_SCANCODE_F5 ? ProgramRequestKind::QuickSave
                                                                               : ProgramRequestKind::QuickLoad});
          }
          break;
        }
        input_.Key(DirectInputCode(event.key.keysym.scancode), true);
        break;
      case SDL_KEYUP:
        if (IsProgramKey(event.key.keysym.scancode)) break;
        input_.Key(DirectInputCode(event.key.keysym.scancode), false);
        break;
      case SDL_MOUSEMOTION:
        if (SDL_GetRelativeMouseMode() == SDL_TRUE) {
          input_.Motion(event.motion.xrel, event.motion.yrel);
          relativeMotionSeen_ = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        input_.Button(GameButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL: {
        const int32_t steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        input_.Wheel(steps);
        break;
      }
      case SDL_RENDER_DEVICE_RESET:
      case SDL_RENDER_TARGETS_RESET:
        if (renderer_ != nullptr) CreateTexture();
        break;
      default:
        break;
    }
  }

  static bool IsProgramKey(SDL_Scancode code) {
    return code == SDL_SCANCODE_F11 || code == SDL_SCANCODE_F8 || code == SDL_SCANCODE_F5 || code == SDL_SCANCODE_F9 ||
           code == SDL_SCANCODE_F1;
  }

  // ---- Absolute pointers -----------------------------------------------------------------------
  // In relative mode SDL hands on only raw motion, which a tablet, a remote desktop or a warp of
  // the pointer (xdotool mousemove) do not make: they put the system pointer somewhere instead.
  // So the pointer itself is looked at, on X11 where it can be asked for (SDL's own answer is
  // cached until raw motion comes), and a move of it that no relative motion explains is an
  // absolute one. A relative mouse moves the system pointer as well; its motion then came in the
  // same or the previous pumping, and the game goes by its raw counts alone, as before.

  struct PointerReading {
    bool Known = false;
    int X = 0, Y = 0;  // window coordinates
  };

  using QueryPointerFunction = int (*)(Display*, ::Window, ::Window*, ::Window*, int*, int*, int*, int*, unsigned int*);

  void SetUpPointerQuery() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    // libX11 is already loaded by SDL; the game does not link it itself.
    x11Library_ = SDL_LoadObject("libX11.so.6");
    if (x11Library_ == nullptr) return;
    queryPointer_ = reinterpret_cast<QueryPointerFunction>(SDL_LoadFunction(x11Library_, "XQueryPointer"));
    display_ = info.info.x11.display;
    x11Window_ = info.info.x11.window;
  }

  PointerReading ReadSystemPointer() {
    PointerReading reading;
    if (queryPointer_ == nullptr || !input_.Focused() || SDL_GetRelativeMouseMode() == SDL_FALSE) return reading;
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0;
    unsigned int mask = 0;
    reading.Known = queryPointer_(display_, x11Window_, &root, &child, &rootX, &rootY, &reading.X, &reading.Y, &mask) != 0;
    return reading;
  }

  void FollowAbsolutePointer(const PointerReading& pointer) {
    const bool relative = relativeMotionSeen_ || relativeMotionBefore_;
    relativeMotionBefore_ = relativeMotionSeen_;
    if (!pointer.Known) {
      pointerKnown_ = false;
      return;
    }
    const bool moved = pointerKnown_ && (pointer.X != pointerX_ || pointer.Y != pointerY_);
    pointerKnown_ = true;
    pointerX_ = pointer.X;
    pointerY_ = pointer.Y;
    if (!moved || relative) return;
    int width = kWidth, height = kHeight;
    SDL_GetWindowSize(window_, &width, &height);
    const PicturePoint pixel = PicturePixel(pointer.X, pointer.Y, width, height, kWidth, kHeight);
    input_.Pointer(pixel.X, pixel.Y);
  }

  static int GameButton(Uint8 button) {
    switch (button) {
      case SDL_BUTTON_LEFT: return 0;
      case SDL_BUTTON_RIGHT: return 1;
      case SDL_BUTTON_MIDDLE: return 2;
      case SDL_BUTTON_X1: return 3;
      default: return -1;
    }
  }

  // Leaving the window gives the pointer back and stops the game reading keys; coming back
  // takes the pointer again.
  void SetFocus(bool focused) {
    input_.SetFocused(focused);
    Grab(focused);
  }

  // Without raw relative input SDL falls back by itself to warping the pointer to the centre.
  void Grab(bool on) { SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE); }

  void ToggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  NearestScaler scaler_;       // used when there is no renderer
  std::vector<SDL_Rect> bands_;  // rows of the window sent this frame
  InputLatch input_;
  std::unique_ptr<SdlAudio> audio_;  // null without an audio device
  bool quit_ = false;
  std::vector<ProgramRequest> requests_;  // F1, F5 and F9 presses not yet taken
  bool muted_ = false;                    // F8's switch, kept even without an audio device
  bool switchesChanged_ = false;          // F8 or F11 since the last TakeSwitchChanges
  // The absolute pointer (X11): where the system pointer was at the last pumping, and whether
  // relative motion came in this pumping or the one before.
  void* x11Library_ = nullptr;
  QueryPointerFunction queryPointer_ = nullptr;
  Display* display_ = nullptr;
  ::Window x11Window_ = 0;
  bool pointerKnown_ = false;
  int pointerX_ = 0, pointerY_ = 0;
  bool relativeMotionSeen_ = false;
  bool relativeMotionBefore_ = false;
  Uint64 startCounter_ = 0;
  Uint64 counterFrequency_ = 1000;
};

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform(const WindowOptions& options) {
  auto platform = std::make_unique<SdlPlatform>();
  std::string error;
  if (!platform->Open(options, error)) {
    std::fprintf(stderr, "vectorfront: cannot open the game window: %s (use --headless to run without a display)\n",
                 error.c_str());
    return nullptr;
  }
  return platform;
}
