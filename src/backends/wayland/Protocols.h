#pragma once
// The client side of every protocol the backend speaks, as wayland-scanner made it.
#include <wayland-client.h>

// The layer shell names a parameter "namespace", a word of C++.
#define namespace layerNamespace
#include <protocols/wlr-layer-shell-unstable-v1-client.h>
#undef namespace
#include <protocols/wlr-screencopy-unstable-v1-client.h>
#include <protocols/xdg-output-unstable-v1-client.h>
