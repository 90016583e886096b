// Text drawing with FreeType. The face is the one fontconfig gives for "Verdana" (DejaVu Sans on
// a Debian system), bold and italic through fontconfig too; sizes are points at 96 dots per inch.
// A machine without a bold or an oblique face still shows bold and italic text: the upright glyphs
// are emboldened or slanted with FreeType, as fontconfig's match asks, or of our own accord when
// the match has neither the style nor a word about it. Glyph coverage is blended onto the surface,
// so the background stays as it was drawn.
#include "render/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "render/coverage.h"
#include "render/primitives.h"

namespace {

constexpr uint8_t kBold = 1;
constexpr uint8_t kItalic = 2;
constexpr uint8_t kRightAligned = 4;
constexpr uint8_t kBottomReference = 8;
constexpr uint8_t kCentred = 16;

struct GlyphImage {
  bool Ready = false;
  int16_t Left = 0;     // pixels from the pen position to the bitmap's first column
  int16_t Top = 0;      // pixels from the baseline up to the bitmap's first row
  uint16_t Width = 0;
  uint16_t Stride = 0;  // coverage bytes per row: the width padded with blank columns to a multiple of 4
  uint16_t Rows = 0;
  int32_t Advance = 0;  // whole pixels
  uint32_t Offset = 0;  // first coverage byte in Font::Coverage
};

// The slant fontconfig's own rules give a made-up oblique: x moves by a fifth of y.
constexpr FT_Fixed kObliqueShear = 0x3333;

struct Font {
  uint8_t Size = 0;
  uint8_t Style = 0;
  FT_Face Face = nullptr;
  bool Embolden = false;  // glyphs thickened by FreeType: no bold face was found
  int Ascent = 0;   // pixels from the ascender line down to the baseline
  int Descent = 0;  // pixels from the baseline down to the descender line
  // Bounds on every glyph's bitmap, from the face's box: no row above baseline - Above, none
  // at or below baseline + Below, no column left of the pen's position - LeftOfPen. A text
  // wholly outside them is left before any glyph is looked up.
  int Above = 0;
  int Below = 0;
  int LeftOfPen = 0;
  bool Bounded = false;  // false: the bounds are unknown and every text is drawn glyph by glyph
  std::array<GlyphImage, 256> Glyphs{};
  std::vector<uint8_t> Coverage;
};

}  // namespace

// Everything FreeType and fontconfig hand out, released together when the last surface that
// shares the cache goes.
class FontCache {
 public:
  explicit FontCache(FontFaces faces = FontFaces::Installed) {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    // A configuration of our own, released with the cache. fontconfig's process-wide default
    // would be cheaper to reach, but it is never freed and the leak checker reports it.
    config_ = FcInitLoadConfigAndFonts();
    if (faces == FontFaces::Installed || config_ == nullptr) return;
    // A machine with the upright face alone: that one file, with or without the system's rules.
    const FontFile upright = Resolve(0);
    FcConfigDestroy(config_);
    config_ = faces == FontFaces::UprightWithSystemRules ? FcInitLoadConfig() : FcConfigCreate();
    files_ = {};
    if (config_ != nullptr && !upright.Path.empty()) {
      FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(upright.Path.c_str()));
    }
  }
  ~FontCache() {
    for (auto& font : fonts_) {
      if (font->Face != nullptr) FT_Done_Face(font->Face);
    }
    if (library_ != nullptr) FT_Done_FreeType(library_);
    if (config_ != nullptr) FcConfigDestroy(config_);
  }
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font of this size and style, opened on first use; null when there is none.
  Font* Get(uint8_t size, uint8_t style) {
    if (last_ != nullptr && last_->Size == size && last_->Style == style) return Usable(last_);
    for (auto& font : fonts_) {
      if (font->Size == size && font->Style == style) return Usable(last_ = font.get());
    }
    auto font = std::make_unique<Font>();
    font->Size = size;
    font->Style = style;
    const FontFile& file = Resolve(style);
    if (library_ != nullptr && !file.Path.empty() &&
        FT_New_Face(library_, file.Path.c_str(), file.Index, &font->Face) == 0) {
      if (file.Slant) {
        FT_Matrix matrix = file.Matrix;
        FT_Set_Transform(font->Face, &matrix, nullptr);
      }
      font->Embolden = file.Embolden;
      // Points at 96 dots per inch: pixels = points * 96 / 72.
      if (FT_Set_Char_Size(font->Face, 0, static_cast<FT_F26Dot6>(size) * 64, 96, 96) == 0) {
        const FT_Size_Metrics& metrics = font->Face->size->metrics;
        font->Ascent = static_cast<int>((metrics.ascender + 63) >> 6);
        font->Descent = static_cast<int>((-metrics.descender + 63) >> 6);
        SetGlyphBounds(*font, file);
      } else {
        FT_Done_Face(font->Face);
        font->Face = nullptr;
      }
    } else {
      font->Face = nullptr;
    }
    fonts_.push_back(std::move(font));
    return Usable(last_ = fonts_.back().get());
  }

  // The glyph of a Latin-1 character (which is also its Unicode code point), rendered on first use.
  const GlyphImage& Glyph(Font& font, uint8_t character) {
    GlyphImage& glyph = font.Glyphs[character];
    if (glyph.Ready) return glyph;
    glyph.Ready = true;
    if (FT_Load_Char(font.Face, character, FT_LOAD_TARGET_NORMAL) != 0) return glyph;
    const FT_GlyphSlot slot = font.Face->glyph;
    // Thickening widens the advance too, as a bold face would.
    if (font.Embolden) FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    glyph.Advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
    glyph.Left = static_cast<int16_t>(slot->bitmap_left);
    glyph.Top = static_cast<int16_t>(slot->bitmap_top);
    glyph.Width = static_cast<uint16_t>(bitmap.width);
    glyph.Stride = static_cast<uint16_t>((bitmap.width + 3) / 4 * 4);
    glyph.Rows = static_cast<uint16_t>(bitmap.rows);
    glyph.Offset = static_cast<uint32_t>(font.Coverage.size());
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
      font.Coverage.insert(font.Coverage.end(), source, source + bitmap.width);
      font.Coverage.insert(font.Coverage.end(), glyph.Stride - bitmap.width, uint8_t{0});
    }
    return glyph;
  }

 private:
  struct FontFile {
    bool Resolved = false;
    std::string Path;
    int Index = 0;
    bool Slant = false;     // the glyphs are transformed by Matrix
    FT_Matrix Matrix{0x10000, 0, 0, 0x10000};
    bool Embolden = false;
  };

  // The face's box in pixels, widened for what the outline may gain on its way to the bitmap:
  // hinting moves edges to whole pixels, thickening grows the glyph by a 24th of the em (the
  // strength FreeType uses), and a slant moves x by up to a fifth of the height. A transform
  // that turns or scales the glyphs leaves the bounds unknown.
  static void SetGlyphBounds(Font& font, const FontFile& file) {
    const FT_Face face = font.Face;
    if ((face->face_flags & FT_FACE_FLAG_SCALABLE) == 0) return;
    if (file.Slant && (file.Matrix.xx != 0x10000 || file.Matrix.yx != 0 || file.Matrix.yy != 0x10000)) return;
    const FT_Size_Metrics& metrics = face->size->metrics;
    const auto pixels = [](FT_Long value26Dot6) { return static_cast<int>((std::abs(value26Dot6) + 63) >> 6); };
    const int em = pixels(FT_MulFix(face->units_per_EM, metrics.y_scale));
    const int margin = 2 + (font.Embolden ? em / 24 + 1 : 0);
    const int above = pixels(std::max<FT_Long>(0, FT_MulFix(face->bbox.yMax, metrics.y_scale))) + margin;
    const int below = pixels(std::min<FT_Long>(0, FT_MulFix(face->bbox.yMin, metrics.y_scale))) + margin;
    const int left = pixels(std::min<FT_Long>(0, FT_MulFix(face->bbox.xMin, metrics.x_scale))) + margin;
    const int shear = file.Slant ? pixels(FT_MulFix(std::max(above, below) * 64, file.Matrix.xy)) + 1 : 0;
    font.Above = above;
    font.Below = below;
    font.LeftOfPen = left + shear;
    font.Bounded = true;
  }

  // A size whose face could not be opened stays in the list, so it is not tried again each call.
  static Font* Usable(Font* font) { return font->Face != nullptr ? font : nullptr; }

  const FontFile& Resolve(uint8_t style) {
    FontFile& file = files_[style & 3];
    if (file.Resolved || config_ == nullptr) return file;
    file.Resolved = true;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Verdana"));
    if (pattern == nullptr) return file;
    FcPatternAddInteger(pattern, FC_WEIGHT, (style & kBold) != 0 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, (style & kItalic) != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_, pattern, &result);
    if (match != nullptr) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
        file.Path = reinterpret_cast<const char*>(path);
      }
      int index = 0;
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) file.Index = index;
      MakeUpMissingStyle(match, style, file);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
  }

  // Where the face found lacks the style asked for. fontconfig's rules usually say so in the
  // match (a shear matrix, an embolden flag); without them the face's own slant and weight tell.
  static void MakeUpMissingStyle(FcPattern* match, uint8_t style, FontFile& file) {
    FcMatrix* matrix = nullptr;
    if (FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix != nullptr &&
        (matrix->xx != 1 || matrix->xy != 0 || matrix->yx != 0 || matrix->yy != 1)) {
      file.Slant = true;
      file.Matrix = {static_cast<FT_Fixed>(matrix->xx * 65536.0), static_cast<FT_Fixed>(matrix->xy * 65536.0),
                     static_cast<FT_Fixed>(matrix->yx * 65536.0), static_cast<FT_Fixed>(matrix->yy * 65536.0)};
    } else if ((style & kItalic) != 0) {
      int slant = FC_SLANT_ROMAN;
      FcPatternGetInteger(match, FC_SLANT, 0, &slant);
      if (slant == FC_SLANT_ROMAN) {
        file.Slant = true;
        file.Matrix = {0x10000, kObliqueShear, 0, 0x10000};
      }
    }
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) {
      file.Embolden = embolden != FcFalse;
    } else if ((style & kBold) != 0) {
      int weight = FC_WEIGHT_REGULAR;
      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
      file.Embolden = weight < FC_WEIGHT_DEMIBOLD;
    }
  }

  FT_Library library_ = nullptr;
  FcConfig* config_ = nullptr;
  std::array<FontFile, 4> files_{};
  std::vector<std::unique_ptr<Font>> fonts_;
  Font* last_ = nullptr;
};

namespace {

Font* FontFor(Surface& surface, uint8_t size, uint8_t flags) {
  if (size == 0) return nullptr;
  if (!surface.Fonts) surface.Fonts = std::make_shared<FontCache>();
  return surface.Fonts->Get(size, flags & (kBold | kItalic));
}

int Advance(FontCache& cache, Font& font, std::string_view text) {
  int width = 0;
  for (const char character : text) width += cache.Glyph(font, static_cast<uint8_t>(character)).Advance;
  return width;
}

}  // namespace

void UseFontFaces(Surface& surface, FontFaces faces) { surface.Fonts = std::make_shared<FontCache>(faces); }

int TextWidth(Surface& surface, std::string_view text, uint8_t size, uint8_t flags) {
  Font* font = FontFor(surface, size, flags);
  return font != nullptr ? Advance(*surface.Fonts, *font, text) : 0;
}

int TextHeight(Surface& surface, uint8_t size, uint8_t flags) {
  Font* font = FontFor(surface, size, flags);
  return font != nullptr ? font->Ascent + font->Descent : 0;
}

namespace {

void DrawTextOnce(Surface& surface, std::string_view text, int x, int y, uint32_t colour, uint8_t size, uint8_t flags) {
  Font* font = FontFor(surface, size, flags);
  if (font == nullptr || text.empty()) return;
  FontCache& cache = *surface.Fonts;
  // The line box runs from the ascender line to the descender line. "y is the top" puts the
  // ascender line on row y, so the box starts there; "y is the bottom" puts the descender line on
  // y, so the box ends on the row above it. Centring uses y as the top whatever flag 8 says.
  const bool centred = (flags & kCentred) != 0;
  const int baseline = !centred && (flags & kBottomReference) != 0 ? y - font->Descent : y + font->Ascent;
  // A line above or below the surface lights nothing, and is left before its width is measured;
  // nor does anything after the pen has passed the right edge, as the pen only moves right.
  if (font->Bounded && (baseline + font->Below <= 0 || baseline - font->Above >= kScreenHeight)) return;
  int penX = x;
  if (centred) {
    penX = x - Advance(cache, *font, text) / 2;
  } else if ((flags & kRightAligned) != 0) {
    penX = x - Advance(cache, *font, text);
  }
  const int lastPen = font->Bounded ? kScreenWidth + font->LeftOfPen : 1 << 30;
  for (const char character : text) {
    if (penX >= lastPen) break;
    const GlyphImage& glyph = cache.Glyph(*font, static_cast<uint8_t>(character));
    const int left = penX + glyph.Left;
    const int top = baseline - glyph.Top;
    penX += glyph.Advance;
    const int firstColumn = std::max(0, -left);
    const int lastColumn = std::min<int>(glyph.Width, kScreenWidth - left);
    const int firstRow = std::max(0, -top);
    const int lastRow = std::min<int>(glyph.Rows, kScreenHeight - top);
    if (firstColumn >= lastColumn || firstRow >= lastRow) continue;
    surface.MarkRect(left + firstColumn, top + firstRow, left + lastColumn - 1, top + lastRow - 1);
    // A glyph whose padded rows fit on the surface is blended four pixels at a time to the end of
    // each row: the blank padding leaves the pixels under it as they are.
    const int columns = firstColumn == 0 && left + glyph.Stride <= kScreenWidth ? glyph.Stride : lastColumn - firstColumn;
    for (int row = firstRow; row < lastRow; ++row) {
      const uint8_t* coverage = font->Coverage.data() + glyph.Offset + static_cast<size_t>(row) * glyph.Stride;
      uint32_t* pixels = surface.Pixels.data() + static_cast<size_t>((top + row) * kScreenWidth + left + firstColumn);
      CoverRow(pixels, coverage + firstColumn, columns, colour);
    }
  }
}

constexpr uint32_t kOutlineColour = 0x000000;

}  // namespace

void DrawText(Surface& surface, std::string_view text, int16_t x, int16_t y, uint32_t colour, uint8_t size,
              uint8_t flags) {
  if (surface.TextOutline) {
    // The text in the outline's colour one pixel off in each of the eight directions, then the
    // text itself on it twice: the edges of thin strokes, partly covered, would otherwise take
    // more of the outline's black than of their own colour.
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx != 0 || dy != 0) DrawTextOnce(surface, text, x + dx, y + dy, kOutlineColour, size, flags);
      }
    }
    DrawTextOnce(surface, text, x, y, colour, size, flags);
  }
  DrawTextOnce(surface, text, x, y, colour, size, flags);
}
