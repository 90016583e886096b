// The number of fields of a plain record, counted by the compiler, so that a check can notice a
// field added to a record but not to the code that lists every field (the JSON dump).
#pragma once
#include <cstddef>

namespace field_count {

// Stands for a value of any field type; only ever named in unevaluated checks.
struct AnyField {
  template <typename Field>
  constexpr operator Field() const noexcept;  // NOLINT: converts to every field type on purpose
};

// Tries one initializer more until the record's aggregate initialisation takes no more.
template <typename Record, typename... Taken>
constexpr size_t Count() {
  if constexpr (requires { Record{Taken{}..., AnyField{}}; }) {
    return Count<Record, Taken..., AnyField>();
  } else {
    return sizeof...(Taken);
  }
}

}  // namespace field_count

template <typename Record>
constexpr size_t FieldCount() {
  return field_count::Count<Record>();
}
