#pragma once
// Errors in data files. The message names the file, the object path and the field.

#include <stdexcept>
#include <string>

namespace engine {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
