// One animation tick of the saver (DeleteCharacter, the route step, PutCharacter, and the
// present, which the recording window of the tests takes as a shared-memory present does: it
// copies nothing in our process) on full-HD and 4K screens, with the committed pictures over a
// synthetic desktop. Between ticks, untimed, a walk through a buffer larger than the last-level
// cache leaves the caches as cold as the running program finds them after 10 ms of other
// work. Against:
// - the same tick with the plain double formulas on whole rectangles (restore, wipe, blend);
// - the memory floor: a memcpy, as cold, of as many bytes as the tick reads and writes.
// The counters give the bytes a tick touches and the pixels it presents. And the two loops alone, product and formula.
// The character is kept wholly on the screen, walking its rows leftwards: the dearest tick. A
// tick off the screen clips to nothing.
#include "FakePlatform.h"
#include "ReferenceComposite.h"
#include "pixels/Dib.h"
#include "saver/Composite.h"
#include "saver/Sheet.h"
#include "saver/TfrmWipora.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace wipora {
namespace {

constexpr int Power = 7;

// A committed picture as the program carries it: the .bmp file without its 14-byte header.
std::vector<std::uint8_t> AssetDib(const char* name)
{
    const auto file = std::filesystem::path(__FILE__).parent_path() / ".." / "assets" / name;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 14) throw std::runtime_error("missing picture " + file.string());
    bytes.erase(bytes.begin(), bytes.begin() + 14);
    return bytes;
}

// A desktop: a gradient wallpaper, with white windows and a few dark lines of "text" on them.
Surface Desktop(int width, int height)
{
    Surface desktop(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool window = (x / 400 + y / 300) % 2 == 0;
            const bool text = window && y % 20 < 2 && x % 9 < 6;
            desktop.SetPixel(x, y,
                             text     ? Bgr(30, 30, 30)
                             : window ? Bgr(255, 255, 255)
                                      : Bgr(20 + x * 100 / width, 60, 120 + y * 100 / height));
        }
    return desktop;
}

// Reads every cache line of a buffer over twice the size of this machine's last-level cache
// (35.8 MiB here), so that what a tick reads comes from memory. Reading only leaves no dirty
// lines for the tick to write back.
class CacheFlusher {
public:
    void Flush()
    {
        std::uint8_t sum = 0;
        for (std::size_t at = 0; at < buffer_.size(); at += 64) sum = static_cast<std::uint8_t>(sum + buffer_[at]);
        benchmark::DoNotOptimize(sum);
    }

private:
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(std::size_t{80} << 20, 1);
};

// The saver running on a fake screen, with a walker of its own that stays on the screen.
struct Saver {
    Saver(int width, int height)
    {
        platform.screen = Desktop(width, height);
        platform.settingsPath = std::filesystem::temp_directory_path() / "wipora-bench-none" / "Wipora.ini"; // the defaults
        for (const auto& [resource, file] :
             {std::pair{"COLOR", "color.bmp"}, {"ALPHA", "alpha.bmp"}, {"WIPORA", "wipora.bmp"}, {"PREV", "prev.bmp"}})
            platform.pictures[resource] = AssetDib(file);
        form = std::make_unique<TfrmWipora>(platform, 0);
        walker = {{width - CellWidth, 100, Facing::Left, 0}};
    }

    // The route's step, turned back onto the screen: each pass leftwards, a row lower each time.
    Walker Next() const
    {
        const int width = platform.screen.Width(), height = platform.screen.Height();
        Walker next = walker;
        MersenneRandom unused;
        next.Step(Route::Standard, width, height, unused);
        if (next.CharX < 0) {
            next.CharX = width - CellWidth;
            next.CharY = (next.CharY + 45) % (height - CellHeight);
        }
        return next;
    }

    // Returns how many pixels the tick presented.
    template <class Draw>
    std::size_t Tick(Draw&& draw)
    {
        const Walker next = Next();
        draw(walker, next);
        walker = next;
        std::size_t pixels = 0;
        for (const Rect& r : platform.saverWindow->presented) pixels += static_cast<std::size_t>(r.w) * r.h;
        platform.saverWindow->presented.clear();
        return pixels;
    }

    testing::FakePlatform platform;
    std::unique_ptr<TfrmWipora> form;
    Walker walker;
};

// The bytes a tick from `from` to `to` reads and writes: the new frame's pixels blended (the
// sprite pixel with its alpha, its half byte of checked channels and the background read,
// imgMain written), the old frame's pixels that the new one does not cover and the strip's that
// it does not cover restored (read and written), the strip wiped (mask and pixel read, pixel
// written), the runs read, and the background under the new frame's bounds taken aside (read
// and written).
std::size_t TouchedBytes(const SpriteFrames& frames, const Walker& from, const Walker& to)
{
    const Rect bounds = frames.Bounds(to.Direction, to.Frame);
    std::size_t bytes = RagWidth * RagHeight * (1 + 4 + 4) + static_cast<std::size_t>(bounds.w) * bounds.h * (4 + 4);
    for (int y = std::min(from.CharY, to.CharY); y < std::max(from.CharY, to.CharY) + CellHeight; ++y) {
        // Which columns each frame covers, from the old rectangle's left edge on.
        const int left = std::min(from.CharX, to.CharX);
        std::vector<std::uint8_t> covered(CellWidth + 2 * RagWidth + CellWidth);
        const auto mark = [&](const Walker& at, std::uint8_t bit) {
            if (y < at.CharY || y >= at.CharY + CellHeight) return;
            for (const SpriteRun& run : frames.Row(at.Direction, at.Frame, y - at.CharY)) {
                bytes += sizeof run;
                if (bit == 2) bytes += (run.length + 1) / 2;
                for (int i = 0; i < run.length; ++i) covered[at.CharX - left + run.x + i] |= bit;
            }
        };
        mark(from, 1);
        mark(to, 2);
        const int stripLeft = to.RagStrip().x - left;
        const bool stripRow = y >= to.CharY + RagTop && y < to.CharY + RagTop + RagHeight;
        for (std::size_t x = 0; x < covered.size(); ++x) {
            const bool inStrip = stripRow && static_cast<int>(x) >= stripLeft && static_cast<int>(x) < stripLeft + RagWidth;
            if (covered[x] & 2) bytes += 4 + 4 + 4;
            else if ((covered[x] & 1) || inStrip) bytes += 4 + 4;
        }
    }
    return bytes;
}

void SetScreenArgs(benchmark::internal::Benchmark* b) { b->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond); }

template <class Draw>
void RunColdTicks(benchmark::State& state, Saver& saver, Draw&& draw)
{
    CacheFlusher flusher;
    std::size_t bytes = 0, presented = 0;
    for (auto _ : state) {
        state.PauseTiming();
        flusher.Flush();
        bytes += TouchedBytes(saver.form->Frames(), saver.walker, saver.Next());
        state.ResumeTiming();
        presented += saver.Tick(draw);
    }
    state.counters["touched_bytes"] = benchmark::Counter(static_cast<double>(bytes) / state.iterations());
    // What the display server copies to the screen a tick (none for the plain formulas, which
    // present nothing).
    state.counters["presented_pixels"] = benchmark::Counter(static_cast<double>(presented) / state.iterations());
}

void Tick(benchmark::State& state)
{
    Saver saver(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    RunColdTicks(state, saver, [&](const Walker& from, const Walker& to) {
        saver.form->DeleteCharacter(from.CharX, from.CharY);
        saver.form->PutCharacter(to.CharX, to.CharY, to.Direction, to.Frame);
    });
}
BENCHMARK(Tick)->Apply(SetScreenArgs);

// The tick as the whole-rectangle steps with the plain formulas.
void TickReference(benchmark::State& state)
{
    Saver saver(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TfrmWipora& form = *saver.form;
    // The formulas keep the background apart, as a whole surface.
    Surface back = form.imgBack();
    const Surface color = DecodeDib(saver.platform.pictures["COLOR"]), alpha = DecodeDib(saver.platform.pictures["ALPHA"]);
    const Surface mask = DecodeDib(saver.platform.pictures["WIPORA"]);
    const testing::ReferencePictures pictures{color, alpha, mask, Power};
    RunColdTicks(state, saver, [&](const Walker& from, const Walker& to) {
        testing::ReferenceDeleteCharacter(back, form.imgMain, from.CharX, from.CharY);
        testing::ReferencePutCharacter(back, form.imgMain, pictures, to.CharX, to.CharY, to.Direction, to.Frame);
    });
}
BENCHMARK(TickReference)->Apply(SetScreenArgs);

// As many bytes as a tick touches, moved by one memcpy (which reads half and writes half of
// them) between buffers as cold as the tick's surfaces.
void TickFloor(benchmark::State& state)
{
    Saver saver(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CacheFlusher flusher;
    std::vector<std::uint8_t> from(1 << 20, 1), into(1 << 20);
    std::size_t total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Walker next = saver.Next();
        const std::size_t bytes = TouchedBytes(saver.form->Frames(), saver.walker, next);
        saver.walker = next;
        flusher.Flush();
        state.ResumeTiming();
        std::memcpy(into.data(), from.data(), bytes / 2);
        benchmark::ClobberMemory();
        total += bytes;
    }
    state.counters["touched_bytes"] = benchmark::Counter(static_cast<double>(total) / state.iterations());
}
BENCHMARK(TickFloor)->Apply(SetScreenArgs);

// The plain formula as a blend of a run.
void ReferenceBlend(const SpritePixels& sprite, std::size_t first, const std::uint32_t* background, std::uint32_t* into, int count)
{
    for (int i = 0; i < count; ++i)
        into[i] = testing::ReferenceBlendPixel(sprite.Colour(first + i), background[i], sprite.Alpha(first + i));
}

// The blend alone on every run of frame 0 over a cell of the desktop: the product (its code for
// this processor), its code for any processor, and the plain formula.
void BlendLoop(benchmark::State& state, BlendCode blend)
{
    Saver saver(1920, 1080);
    const SpriteFrames& frames = saver.form->Frames();
    const Surface back = saver.form->imgBack();
    Surface& main = saver.form->imgMain;
    constexpr int x = 300, y = 250;
    for (auto _ : state) {
        for (int row = 0; row < CellHeight; ++row)
            for (const SpriteRun& run : frames.Row(Facing::Left, 0, row))
                blend(frames.Pixels(), run.offset, back.Row(y + row) + x + run.x, main.Row(y + row) + x + run.x, run.length);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BlendLoop, Product, Blend)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BlendLoop, AnyProcessor, BlendFor(false))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BlendLoop, Reference, ReferenceBlend)->Unit(benchmark::kMicrosecond);

void WipeLoop(benchmark::State& state, bool reference)
{
    Saver saver(1920, 1080);
    const SpriteFrames& frames = saver.form->Frames();
    const Surface& desktop = saver.form->imgMain;
    Surface back = saver.form->imgBack();
    const WipeTable wipe(Power);
    constexpr int x = 300, y = 250;
    for (auto _ : state) {
        for (int row = 0; row < RagHeight; ++row) {
            std::uint32_t* pixels = back.Row(y + row) + x;
            std::memcpy(pixels, desktop.Row(y + row) + x, RagWidth * sizeof(std::uint32_t));
            if (reference)
                for (int i = 0; i < RagWidth; ++i) pixels[i] = testing::ReferenceWipePixel(pixels[i], frames.RagMask(row)[i], Power);
            else wipe.Apply(frames.RagMask(row), pixels, RagWidth);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(WipeLoop, Product, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WipeLoop, Reference, true)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace wipora
