// One animation tick of the saver (DeleteCharacter, the route step, PutCharacter) on full-HD
// and 4K screens, with the committed pictures over a synthetic desktop, against:
// - the same tick with the plain double formulas in place of the wipe and blend loops;
// - the memory floor: a memcpy of the same bytes the tick reads and writes (the restore, the
//   background cell read into a block, the ready colour and alpha blocks read, the block written
//   back), with no conversion and no arithmetic.
// And the two loops alone on one cell, product and plain formula.
// The character is kept wholly on the screen, walking its rows leftwards: the dearest tick. A
// tick off the screen clips to nothing.
#include "../tests/unit/FakePlatform.h"
#include "../tests/unit/ReferenceComposite.h"
#include "pixels/BlockCopies.h"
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
        walker = {width - CellWidth, 100, 0, 0};
    }

    // The route's step, turned back onto the screen: each pass leftwards, a row lower each time.
    template <class Draw>
    void Tick(Draw&& draw)
    {
        const int width = platform.screen.Width(), height = platform.screen.Height();
        form->DeleteCharacter(walker.CharX, walker.CharY);
        walker.Step(0, width, height, random);
        if (walker.CharX < 0) {
            walker.CharX = width - CellWidth;
            walker.CharY = (walker.CharY + 45) % (height - CellHeight);
        }
        draw(walker);
        platform.saverWindow->presented.clear();
    }

    testing::FakePlatform platform;
    std::unique_ptr<TfrmWipora> form;
    MersenneRandom random;
    Walker walker;
};

void SetScreenArgs(benchmark::internal::Benchmark* b) { b->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond); }

void Tick(benchmark::State& state)
{
    Saver saver(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) saver.Tick([&](const Walker& at) { saver.form->PutCharacter(at.CharX, at.CharY, at.Direction, at.Frame); });
}
BENCHMARK(Tick)->Apply(SetScreenArgs);

// PutCharacter's steps with the plain formulas, from the same ready cells.
void TickReference(benchmark::State& state)
{
    Saver saver(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TfrmWipora& form = *saver.form;
    PixelBlock strip, back;
    for (auto _ : state)
        saver.Tick([&](const Walker& at) {
            const int stripX = at.CharX + RagLeftFacingLeft, stripY = at.CharY + RagTop;
            GetBlock(form.imgBack, stripX, stripY, RagWidth, RagHeight, strip);
            testing::ReferenceWipe(form.Cells().RagMask(), strip, RagWidth * RagHeight, Power);
            PutBlock(form.imgBack, stripX, stripY, RagWidth, RagHeight, strip);
            GetBlock(form.imgBack, at.CharX, at.CharY, CellWidth, CellHeight, back);
            testing::ReferenceBlend(form.Cells().Colour(at.Direction, at.Frame), form.Cells().Alpha(at.Direction, at.Frame), back,
                                    CellWidth * CellHeight);
            PutBlock(form.imgMain, at.CharX, at.CharY, CellWidth, CellHeight, back);
        });
}
BENCHMARK(TickReference)->Apply(SetScreenArgs);

// The surface bytes a tick moves, moved by memcpy alone.
void TickFloor(benchmark::State& state)
{
    Saver saver(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TfrmWipora& form = *saver.form;
    constexpr std::size_t rowBytes = CellWidth * sizeof(std::uint32_t), blockBytes = CellWidth * CellHeight * 3;
    std::vector<std::uint32_t> back(CellWidth * CellHeight);
    std::vector<std::uint8_t> cells(2 * blockBytes);
    for (auto _ : state) {
        const Walker& at = saver.walker;
        std::memcpy(cells.data(), form.Cells().Colour(at.Direction, at.Frame).Pixels(CellWidth * CellHeight).data(), blockBytes);
        std::memcpy(cells.data() + blockBytes, form.Cells().Alpha(at.Direction, at.Frame).Pixels(CellWidth * CellHeight).data(),
                    blockBytes);
        for (int row = 0; row < CellHeight; ++row) {
            std::uint32_t* scratch = back.data() + CellWidth * row;
            std::memcpy(form.imgMain.Row(at.CharY + row) + at.CharX, form.imgBack.Row(at.CharY + row) + at.CharX, rowBytes);
            std::memcpy(scratch, form.imgBack.Row(at.CharY + row) + at.CharX, rowBytes);
            std::memcpy(form.imgMain.Row(at.CharY + row) + at.CharX, scratch, rowBytes);
        }
        benchmark::ClobberMemory();
        saver.walker.CharX = at.CharX >= 24 ? at.CharX - 24 : form.imgMain.Width() - CellWidth;
        saver.walker.Frame = (at.Frame + 1) % FrameCount;
    }
}
BENCHMARK(TickFloor)->Apply(SetScreenArgs);

// The blend alone on frame 0 over a cell of the desktop, product and plain formula.
struct OneCell {
    OneCell()
    {
        Saver saver(1920, 1080);
        GetBlock(saver.form->imgColor, 0, 0, CellWidth, CellHeight, colour);
        GetBlock(saver.form->imgAlpha, 0, 0, CellWidth, CellHeight, alpha);
        GetBlock(saver.form->imgBack, 300, 250, CellWidth, CellHeight, desktop);
    }
    PixelBlock colour, alpha, desktop, back;
};

void BlendLoop(benchmark::State& state, bool reference)
{
    OneCell cell;
    for (auto _ : state) {
        std::ranges::copy(cell.desktop.Pixels(PixelBlock::MaxPixels), cell.back.Pixels(PixelBlock::MaxPixels).begin());
        if (reference) testing::ReferenceBlend(cell.colour, cell.alpha, cell.back, PixelBlock::MaxPixels);
        else Blend(cell.colour, cell.alpha, cell.back, PixelBlock::MaxPixels);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BlendLoop, Product, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BlendLoop, Reference, true)->Unit(benchmark::kMicrosecond);

void WipeLoop(benchmark::State& state, bool reference)
{
    OneCell cell;
    const WipeTable wipe(Power);
    constexpr int strip = RagWidth * RagHeight;
    for (auto _ : state) {
        std::ranges::copy(cell.desktop.Pixels(strip), cell.back.Pixels(strip).begin());
        if (reference) testing::ReferenceWipe(cell.alpha, cell.back, strip, Power);
        else wipe.Apply(cell.alpha, cell.back, strip);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(WipeLoop, Product, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WipeLoop, Reference, true)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace wipora
