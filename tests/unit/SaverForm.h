#pragma once
// The saver's form over the fake system, with pictures made to show each step's pixels, and the
// checks its tests share.
#include "saver/TfrmWipora.h"
#include "settings/SettingsFile.h"

#include "FakePlatform.h"
#include "ScriptedRandom.h"
#include "TempFolder.h"
#include "pixels/Dib.h"
#include "saver/Sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wipora::testing {

// The settings of a run of our own: the settings file's.
inline TfrmWipora::SettingsSource FileSettings(FakePlatform& platform)
{
    return [&platform] { return ReadOption(platform.SettingsPath()); };
}

// The rag mask's rows (every column alike): full strength in the middle, fading to none at both
// ends.
inline constexpr std::array<int, 63> RagRows{255, 255, 253, 246, 229, 199, 156, 99, 56, 26, 9, 2, 0,  0,  0,  0,   0,   0,   0,   0,   0,
                                             0,   0,   0,   0,   0,   0,   0,   0,  0,  0,  0, 0, 0,  0,  0,  0,   0,   0,   0,   0,   0,
                                             0,   0,   0,   0,   0,   0,   0,   0,  0,  0,  2, 9, 26, 56, 99, 156, 199, 229, 246, 253, 255};

inline int Channel(std::uint32_t pixel, int channel) { return pixel >> 8 * channel & 0xFF; }

// A desktop with no black in it, so every wipe shows.
inline Surface Desktop(int width, int height)
{
    Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, Bgr(100 + x % 150, 100 + y % 150, 180 + (x + y) % 70));
    return picture;
}

// Each cell: solid (alpha 0) in its left 100 columns, where the rag lies; clear (255) in the
// next 100; half (128) in the rest.
inline Surface AlphaSheet()
{
    Surface sheet(1280, 360);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 1280; ++x) {
            const int column = x % CellWidth;
            const int alpha = column < 100 ? 0 : column < 200 ? 255 : 128;
            sheet.SetPixel(x, y, Bgr(alpha, alpha, alpha));
        }
    return sheet;
}

inline Surface RagMask()
{
    Surface mask(25, 63);
    for (int y = 0; y < 63; ++y)
        for (int x = 0; x < 25; ++x) mask.SetPixel(x, y, Bgr(RagRows[y], RagRows[y], RagRows[y]));
    return mask;
}

// Where the rag wipes imgBack for a character at (x, y): 24 × 63 pixels from (50, 58) of its
// cell facing left, from (245, 58) facing right.
inline Rect RagStrip(int x, int y, Facing direction) { return {x + (direction == Facing::Left ? 50 : 245), y + 58, 24, 63}; }

inline bool Inside(const Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

inline bool SamePixels(const Surface& a, const Surface& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
    return true;
}

inline bool AllBlack(const Surface& s) { return SamePixels(s, Surface(s.Width(), s.Height())); }

// Whether every pixel that differs between the two lies in one of the rectangles. Each row is
// compared in the stretches that no rectangle holds, each stretch whole.
inline ::testing::AssertionResult ChangedOnlyInside(const Surface& before, const Surface& after, const std::vector<Rect>& allowed)
{
    std::vector<std::pair<int, int>> held;
    for (int y = 0; y < after.Height(); ++y) {
        held.clear();
        for (const Rect& r : allowed)
            if (!r.Empty() && y >= r.y && y < r.y + r.h) held.emplace_back(r.x, r.x + r.w);
        std::sort(held.begin(), held.end());
        held.emplace_back(after.Width(), after.Width());
        const std::uint32_t *was = before.Row(y), *now = after.Row(y);
        int x = 0;
        for (const auto& [left, right] : held) {
            const int end = std::clamp(left, x, after.Width());
            if (!std::equal(now + x, now + end, was + x))
                return ::testing::AssertionFailure()
                       << "pixel " << std::mismatch(now + x, now + end, was + x).first - now << ", " << y << " changed";
            x = std::max(x, std::min(right, after.Width()));
        }
    }
    return ::testing::AssertionSuccess();
}

// The rectangles' pixels of one surface copied into another of the same size.
inline void CopyRectangles(const Surface& from, Surface& into, const std::vector<Rect>& rectangles)
{
    for (const Rect& r : rectangles) {
        const Rect inside = Intersection(r, from.Bounds());
        for (int y = inside.y; y < inside.y + inside.h; ++y) std::copy_n(from.Row(y) + inside.x, inside.w, into.Row(y) + inside.x);
    }
}

class SaverForm : public ::testing::Test {
protected:
    SaverForm()
    {
        platform.settingsPath = folder / "Wipora.ini";
        UseScreen(640, 400);
        platform.pictures["COLOR"] = EncodeDib(NumberedPicture(1280, 360));
        platform.pictures["ALPHA"] = EncodeDib(AlphaSheet());
        platform.pictures["WIPORA"] = EncodeDib(RagMask());
        platform.pictures["PREV"] = EncodeDib(NumberedPicture(152, 112));
    }

    void UseScreen(int width, int height) { platform.screen = Desktop(width, height); }
    Surface Picture(const std::string& name) const { return DecodeDib(platform.pictures.at(name)); }
    void WriteSettings(std::string_view text) { TempFolder::Write(platform.settingsPath, text); }

    TfrmWipora& Create(WindowId previewParent = 0, std::deque<int> randoms = {})
    {
        auto generator = std::make_unique<ScriptedRandom>(std::move(randoms));
        random = generator.get();
        random->onSeed = [this] { atSeed = {platform.cursorCount, platform.screenCopies}; };
        form = std::make_unique<TfrmWipora>(platform, previewParent, FileSettings(platform), std::move(generator));
        return *form;
    }

    FakeSaverWindow& Window() { return *platform.saverWindow; }

    // Runs an input handler and reports the exit status it ended the program with, if any.
    static std::optional<int> ExitOf(const std::function<void()>& handler)
    {
        try {
            handler();
        } catch (const ProcessExit& exit) {
            return exit.status;
        }
        return std::nullopt;
    }

    TempFolder folder;
    FakePlatform platform;
    ScriptedRandom* random = nullptr;
    struct {
        int cursorCount = 0;
        int screenCopies = 0;
    } atSeed;
    std::unique_ptr<TfrmWipora> form;
};

} // namespace wipora::testing
