// Loading GTK (GtkLibrary.h):
// - dlopen of the soname libgtk-3.so.0 at the first need, its symbols global as a linked
//   library's are, kept loaded until the process ends
// - each listed function looked up in it and the libraries it needs; the lookup is made once,
//   and a library that lacks one counts as no library
// Missing: nothing known.
#define WIPORA_GTK_LOADER
#include "backends/gtk/GtkLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace wipora::gtk {
namespace {

std::optional<GtkFunctions> LoadGtk()
{
    void* library = dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return std::nullopt;
    GtkFunctions functions{};
    const bool complete = LoadEach(functions, [library](const char* name, auto& function) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        return function != nullptr;
    });
    if (!complete) return std::nullopt;
    return functions;
}

const std::optional<GtkFunctions>& Loaded()
{
    // The one process-wide library, as a linked library would be.
    static const std::optional<GtkFunctions> functions = LoadGtk();
    return functions;
}

} // namespace

bool GtkLoaded() { return Loaded().has_value(); }

const GtkFunctions& Gtk() { return *Loaded(); }

} // namespace wipora::gtk
