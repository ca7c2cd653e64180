#include "platform/SaverWindowBase.h"

#include "framework/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace wipora {
namespace {

// Every pixel of every area of a small grid, over images placed anywhere around it: the shown
// part and the bands together cover the area exactly once, the shown part is what the area and
// the image share, and `from` is that part in the image's coordinates.
TEST(SplitArea, CoversTheAreaOnceWithTheImageWhereItLies)
{
    const Rect image{3, 2, 4, 3};
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 8; ++y)
            for (int w = 0; w <= 10 - x; w += 3)
                for (int h = 0; h <= 8 - y; h += 2) {
                    const Rect area{x, y, w, h};
                    const PaintParts parts = SplitArea(area, image);
                    EXPECT_EQ(parts.shown, Intersection(area, image)) << x << "," << y << " " << w << "x" << h;
                    if (!parts.shown.Empty()) {
                        EXPECT_EQ(parts.from, (Rect{parts.shown.x - image.x, parts.shown.y - image.y, parts.shown.w, parts.shown.h}));
                    }
                    for (int px = 0; px < 10; ++px)
                        for (int py = 0; py < 8; ++py) {
                            const auto inside = [&](const Rect& r) {
                                return !r.Empty() && px >= r.x && py >= r.y && px < r.x + r.w && py < r.y + r.h;
                            };
                            int covers = inside(parts.shown);
                            for (const Rect& band : parts.rest) covers += inside(band);
                            EXPECT_EQ(covers, inside(area) ? 1 : 0)
                                << "pixel " << px << "," << py << " of " << x << "," << y << " " << w << "x" << h;
                        }
                }
}

struct Recorded : SaverWindowEvents {
    void FormClick() override { log.push_back("FormClick"); }
    void FormKeyDown(int key) override { log.push_back("FormKeyDown " + std::to_string(key)); }
    void FormMouseMove(int x, int y) override { log.push_back("FormMouseMove " + std::to_string(x) + "," + std::to_string(y)); }
    void imgMainClick() override { log.push_back("imgMainClick"); }
    void imgMainMouseMove(int x, int y) override
    {
        if (refuse) throw std::runtime_error("refused");
        log.push_back("imgMainMouseMove " + std::to_string(x) + "," + std::to_string(y));
    }
    void Timer1Timer() override { log.push_back("Timer1Timer"); }
    void FormDestroy() override { log.push_back("FormDestroy"); }
    std::vector<std::string> log;
    bool refuse = false;
};

struct Errors : ErrorBox {
    void ShowError(std::string_view text) override { shown.emplace_back(text); }
    std::vector<std::string> shown;
};

// A window whose native side is the test: it feeds the shared routing what a system would.
class TestWindow final : public SaverWindowBase {
public:
    TestWindow(ErrorBox& errors, SaverWindowEvents& events) : SaverWindowBase(errors, events) {}
    void SetBounds(const Rect&) override {}
    void Present(const Rect&) override {}
    void SetTimer(int) override {}
    void Show() override {}
    using SaverWindowBase::Click;
    using SaverWindowBase::MouseMove;
    int placed = 0;

private:
    void ImagePlaced() override { ++placed; }
};

TEST(SaverWindowBase, RoutesInputOverTheImageToItsHandlersInItsCoordinates)
{
    Errors errors;
    Recorded events;
    TestWindow window(errors, events);
    const Surface image(20, 10);
    // Placed larger than the image: only the image's own pixels count as over it.
    window.SetImage(image, {5, 4, 30, 30});
    EXPECT_EQ(window.placed, 1);
    window.Click(5, 4);
    window.Click(24, 13);
    window.Click(25, 13);
    window.Click(4, 4);
    window.MouseMove(7, 6);
    window.MouseMove(25, 6);
    window.MouseMove(5, 14);
    EXPECT_EQ(events.log, (std::vector<std::string>{"imgMainClick", "imgMainClick", "FormClick", "FormClick", "imgMainMouseMove 2,2",
                                                    "FormMouseMove 25,6", "FormMouseMove 5,14"}));
    EXPECT_TRUE(errors.shown.empty());
}

TEST(SaverWindowBase, AFailingHandlerShowsInTheErrorBox)
{
    Errors errors;
    Recorded events;
    TestWindow window(errors, events);
    const Surface image(20, 10);
    window.SetImage(image, {0, 0, 20, 10});
    events.refuse = true;
    window.MouseMove(2, 3);
    EXPECT_EQ(errors.shown, std::vector<std::string>{"refused."});
    EXPECT_TRUE(events.log.empty());
}

} // namespace
} // namespace wipora
