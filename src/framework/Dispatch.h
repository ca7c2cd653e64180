#pragma once
// The dispatcher through which every event handler runs.
#include "framework/Application.h"

#include <exception>

namespace wipora {

// Runs one event handler. An exception that escapes it is shown in the error box, and the
// message loop goes on.
template <class Handler>
void Dispatch(ErrorBox& errors, Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& failure) {
        errors.ShowError(ErrorBoxText(failure.what()));
    }
}

} // namespace wipora
