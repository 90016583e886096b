// Any bytes offered as a stream of network messages are either refused with a reason or decoded
// into a message whose fields are in their bounds and that encodes to bytes decoding to the same
// message; the order checkers of both roles take every decoded message without a fault. The
// input is read as messages each led by a one-byte length (a length past the end takes the rest),
// so that one input tries sequences as well as single messages. The corpus holds one message of
// each kind and a short game's exchange (tests/net/messages_test.cpp has the same messages).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "net/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MessageOrder host(MessageOrder::Role::HostHearsJoiner);
  MessageOrder joiner(MessageOrder::Role::JoinerHearsHost);
  host.AssignSeat(2);
  bool hostStarted = false;
  size_t position = 0;
  while (position < size) {
    const size_t length = std::min<size_t>(data[position], size - position - 1);
    const std::span<const uint8_t> bytes(data + position + 1, length);
    position += 1 + length;
    NetMessage message;
    std::string error;
    if (!DecodeMessage(bytes, message, error)) {
      if (error.empty()) std::abort();
      continue;
    }
    NetMessage again;
    if (!DecodeMessage(EncodeMessage(message), again, error) || !(again == message)) std::abort();
    if (!host.Accept(message, error) && error.empty()) std::abort();
    if (!joiner.Accept(message, error) && error.empty()) std::abort();
    // Half way through the host starts the game, so that inputs reach the frame checks.
    if (!hostStarted && position * 2 >= size) {
      host.Started(1);
      hostStarted = true;
    }
  }
  return 0;
}
