#pragma once
// The one exception family of the program. Messages are UTF-8 and are what the error box shows.
#include <stdexcept>
#include <string>

namespace wipora {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a whole number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that exists but cannot be opened for loading.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be created or replaced.
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

// A line looked up past the end of a line list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

} // namespace wipora
