// A record's list of fields: name, member and use, and the compiler's check of the list against
// its record: it names as many fields as the record has (a structured binding of exactly that
// width must compile) and no member twice, so a field added to a record and not to its list stops
// the build. The lists themselves are in record_fields.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "automation/field_binding.h"

// What a field is to the save, the dump and the hash. The dump and the hash cover the same
// fields, so two games that differ in anything the dump shows differ in their hash.
enum FieldUse : uint8_t {
  kNotStored = 0,   // the running program's (a platform hook, this frame's sound events)
  kSaved = 1,       // in the save file, as it stands
  kDumped = 2,      // in the dump and the hash, as it stands, under its key
  kOwnDump = 4,     // in the dump and the hash in a form of its own (slots in use, entries in use)
  kOwnSave = 8,     // in the save file in a form of its own (entries in use)
  kStored = kSaved | kDumped,
  kSavedOwnDump = kSaved | kOwnDump,
};

template <typename Record, typename Value, uint8_t UseBits>
struct Field {
  using RecordType = Record;
  using ValueType = Value;
  static constexpr uint8_t Use = UseBits;
  std::string_view Name;
  Value Record::*Member;
  // Where the dump puts it: the object `Group` of the dump ("": the record's own object), under `Key`.
  std::string_view Group;
  std::string_view Key;
};

template <uint8_t Use, typename Record, typename Value>
constexpr Field<Record, Value, Use> MakeField(std::string_view name, Value Record::*member, std::string_view group = {},
                                             std::string_view key = {}) {
  return {name, member, group, key.empty() ? name : key};
}

// The list of a record: RecordFields<Record>::kList, a tuple of Field. No list: not a stored record.
template <typename Record>
struct RecordFields;

template <typename Record>
concept ListedRecord = requires { RecordFields<Record>::kList; };

template <typename Record>
inline constexpr size_t kListedFields = std::tuple_size_v<std::remove_cvref_t<decltype(RecordFields<Record>::kList)>>;

// One entry of a list as a type, so that a visitor can test its use with `if constexpr` and name
// its member as a template argument.
template <typename Record, size_t Index>
struct FieldAt {
  static constexpr const auto& kField = std::get<Index>(RecordFields<Record>::kList);
};

// Calls visit(FieldAt<Record, I>{}) for every entry, in list order (the file's and the hash's order).
template <typename Record, typename Visit>
constexpr void ForEachField(Visit&& visit) {
  [&]<size_t... Index>(std::index_sequence<Index...>) {
    (visit(FieldAt<Record, Index>{}), ...);
  }(std::make_index_sequence<kListedFields<Record>>{});
}

namespace record_fields {

template <typename Record, size_t First, size_t Second>
constexpr bool Differ() {
  constexpr const auto& first = FieldAt<Record, First>::kField;
  constexpr const auto& second = FieldAt<Record, Second>::kField;
  if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(first)>::ValueType,
                               typename std::remove_cvref_t<decltype(second)>::ValueType>) {
    return first.Member != second.Member;
  } else {
    return true;
  }
}

template <typename Record, size_t First, size_t... Second>
constexpr bool DiffersFromLater(std::index_sequence<Second...>) {
  return ((Second <= First || Differ<Record, First, Second>()) && ...);
}

template <typename Record, size_t... Index>
constexpr bool AllDistinct(std::index_sequence<Index...> all) {
  return (DiffersFromLater<Record, Index>(all) && ...);
}

}  // namespace record_fields

// The list names every member of its record exactly once.
template <typename Record>
constexpr bool ListCoversRecord() {
  return kHasFieldCount<Record, kListedFields<Record>> &&
         record_fields::AllDistinct<Record>(std::make_index_sequence<kListedFields<Record>>{});
}

// VF_FIELD(Member, Use[, Group[, Key]]) inside a VF_RECORD list; the name is the member's own.
#define VF_FIELD(member, use, ...) MakeField<use>(#member, &ListedType::member __VA_OPT__(, ) __VA_ARGS__)
#define VF_RECORD(Record, ...)                                   \
  template <>                                                    \
  struct RecordFields<Record> {                                  \
    using ListedType = Record;                                   \
    static constexpr std::tuple kList{__VA_ARGS__};              \
  };                                                             \
  static_assert(ListCoversRecord<Record>(), "the field list of " #Record " names a member twice")
