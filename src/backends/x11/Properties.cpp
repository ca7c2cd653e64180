#include "backends/x11/Properties.h"

#include <memory>

namespace wipora::x11 {

std::optional<XID> IdProperty(Display* display, ::Window window, const char* name, Atom type)
{
    // Only if it exists: a property whose name no client ever used cannot be set anywhere.
    const Atom property = XInternAtom(display, name, True);
    if (property == None) return std::nullopt;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format, &count, &remaining, &data) != Success)
        return std::nullopt;
    const std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
    if (actualType != type || format != 32 || count != 1) return std::nullopt;
    // Items of format 32 arrive as longs.
    return static_cast<XID>(*reinterpret_cast<const unsigned long*>(data));
}

} // namespace wipora::x11
