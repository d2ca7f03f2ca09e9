// Result<T>: the value of an operation at the core's edges, or the reason it failed.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace lumiframe::base {

enum class ErrorKind {
  kInvalidInput,  // the input is malformed or out of range
  kIo,            // a file could not be opened, read or written
  kUnsupported,   // well-formed input that this program does not handle
  kCancelled,     // the user stopped the operation
};

struct Error {
  ErrorKind kind;
  std::string message;  // one line a user can read, naming what failed
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}      // NOLINT: implicit by design, like expected
  Result(Error error) : state_(std::move(error)) {}  // NOLINT

  bool Ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return Ok(); }

  const T& Value() const& {
    assert(Ok() && "Value() of a failed Result");
    return std::get<T>(state_);
  }
  T& Value() & {
    assert(Ok() && "Value() of a failed Result");
    return std::get<T>(state_);
  }
  T&& Value() && {
    assert(Ok() && "Value() of a failed Result");
    return std::get<T>(std::move(state_));
  }
  const Error& GetError() const {
    assert(!Ok() && "GetError() of a successful Result");
    return std::get<Error>(state_);
  }

 private:
  std::variant<T, Error> state_;
};

// A success that carries no value.
struct Done {};
using Status = Result<Done>;

inline Error MakeError(ErrorKind kind, std::string message) { return {kind, std::move(message)}; }

}  // namespace lumiframe::base
