#!/usr/bin/env bash
# The check of a record's field list is made by the compiler: a list that leaves a field of its
# record out, or names one twice, must stop the build. Compiles a small record with such lists.
#   field_list_check.sh COMPILER SOURCE_DIR
set -uo pipefail
compiler=${1:?usage: field_list_check.sh COMPILER SOURCE_DIR}
source_dir=${2:?usage: field_list_check.sh COMPILER SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# compiles NAME EXPECTED(pass|fail) LIST
compiles() {
  local name=$1 expected=$2 list=$3
  cat > "$work/$name.cpp" <<CODE
#include <cstdint>
#include <string>

#include "automation/field_list.h"
struct Sample {
  int16_t Count = 0;
  float Weights[3]{};
  std::string Label;
};
VF_RECORD(Sample, $list);
CODE
  if "$compiler" -std=c++20 -fsyntax-only -I"$source_dir/src" "$work/$name.cpp" 2> "$work/$name.log"; then
    got=pass
  else
    got=fail
  fi
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $name: the list compiled: $got, expected $expected"
    sed -n 1,20p "$work/$name.log"
    failures=$((failures + 1))
  fi
}

compiles every_field pass 'VF_FIELD(Count, kStored), VF_FIELD(Weights, kSaved), VF_FIELD(Label, kStored)'
compiles in_another_order pass 'VF_FIELD(Label, kStored), VF_FIELD(Count, kStored), VF_FIELD(Weights, kSaved)'
compiles a_field_left_out fail 'VF_FIELD(Count, kStored), VF_FIELD(Label, kStored)'
compiles a_field_twice fail 'VF_FIELD(Count, kStored), VF_FIELD(Count, kStored), VF_FIELD(Label, kStored)'
compiles one_too_many fail 'VF_FIELD(Count, kStored), VF_FIELD(Weights, kSaved), VF_FIELD(Label, kStored), VF_FIELD(Label, kSaved)'

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "field lists: all cases as expected"
