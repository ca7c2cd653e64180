// MIT-SHM images:
// - a private segment, marked for removal as soon as we have attached it, so that it goes when
//   both sides have let go, even if the process is killed or ends without unwinding
// - attached by the server under an error trap; detached on both sides when the image goes
// Missing: nothing known.
#include "backends/x11/SharedImage.h"

#include "backends/x11/ErrorTrap.h"

#include <sys/ipc.h>
#include <sys/shm.h>

namespace wipora::x11 {
namespace {

void* const NoMemory = reinterpret_cast<void*>(-1);

} // namespace

std::unique_ptr<SharedImage> SharedImage::Create(Display* display, Visual* visual, int depth, int width, int height)
{
    XShmSegmentInfo layout{};
    XImage* image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &layout, static_cast<unsigned>(width),
                                    static_cast<unsigned>(height));
    if (!image) return nullptr;
    std::unique_ptr<SharedImage> shared(new SharedImage(display, image));
    if (!shared->Attach(static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height))) return nullptr;
    return shared;
}

bool SharedImage::Attach(std::size_t bytes)
{
    info_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (info_.shmid < 0) return false;
    void* memory = shmat(info_.shmid, nullptr, 0);
    shmctl(info_.shmid, IPC_RMID, nullptr);
    if (memory == NoMemory) return false;
    info_.shmaddr = static_cast<char*>(memory);
    info_.readOnly = False;
    image_->data = info_.shmaddr;
    image_->obdata = reinterpret_cast<char*>(&info_);
    ErrorTrap trap(display_);
    attached_ = XShmAttach(display_, &info_) && !trap.Caught();
    return attached_;
}

const SharedImage* SharedImage::Of(const Surface& surface, Display* display, int depth)
{
    const auto* shared = dynamic_cast<const SharedImage*>(surface.Memory());
    return shared && shared->display_ == display && shared->image_->depth == depth ? shared : nullptr;
}

SharedImage::~SharedImage()
{
    if (attached_) {
        XShmDetach(display_, &info_);
        XSync(display_, False);
    }
    if (info_.shmaddr) shmdt(info_.shmaddr);
}

} // namespace wipora::x11
