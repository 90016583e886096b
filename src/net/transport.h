// The network transport: ENet over UDP, hidden behind a few calls that carry our messages: one
// reliable, ordered channel for everything but the input, and one unsequenced channel for the
// input, which repeats itself until acknowledged and must not wait for a resent packet. Peers are
// numbered by ENet's own slots; a packet larger than a message may be is refused by ENet itself
// before it reaches the decoder.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/messages.h"

struct _ENetHost;
struct _ENetPeer;

// The port --host listens on unless told another.
inline constexpr uint16_t kDefaultPort = 27000;

class NetTransport {
 public:
  struct Event {
    enum class Kind : uint8_t { None, Connected, Received, Disconnected } Type = Kind::None;
    int Peer = -1;
    std::vector<uint8_t> Bytes;  // Received
  };

  // Listens on every address at `port` for at most `peers` connections at a time; a connection
  // beyond that is refused by ENet. Returns null with `error` when the port cannot be had.
  static std::unique_ptr<NetTransport> Listen(uint16_t port, size_t peers, std::string& error);
  // Starts connecting to host:port (the connection is there with the Connected event). Opens no
  // listening port: the local end is an ephemeral one of the system's choosing.
  static std::unique_ptr<NetTransport> Connect(const std::string& host, uint16_t port, std::string& error);
  ~NetTransport();
  NetTransport(const NetTransport&) = delete;
  NetTransport& operator=(const NetTransport&) = delete;

  // Waits up to timeoutMs for one event (0: only what has come); false when there is none.
  bool Poll(Event& event, uint32_t timeoutMs);
  // Queues a message for the peer, reliable and in order; sent by the next Poll or Flush.
  void Send(int peer, const NetMessage& message);
  // Queues a message without reliability or order: it may be lost, come twice or overtake others.
  void SendUnreliable(int peer, const NetMessage& message);
  void Flush();
  // The mean round trip to the peer as ENet measures it, in milliseconds.
  uint32_t RoundTripMs(int peer) const;
  // How much the round trip varies, ENet's mean deviation, in milliseconds.
  uint32_t RoundTripVarianceMs(int peer) const;
  // Asks the peer for an acknowledgement now, so that the round trip is measured while nothing else
  // reliable is under way.
  void Ping(int peer);
  // Ends the connection once what is queued for it has gone; Disconnected follows.
  void Disconnect(int peer);
  // Ends it now, dropping what is queued for it (a peer that broke the protocol); the other end
  // is told once, without waiting for an answer.
  void Drop(int peer);
  // A peer that has not answered for this long is dropped (Disconnected).
  void SetTimeout(int peer, uint32_t milliseconds);
  // Bytes sent and received so far, UDP payloads with ENet's headers.
  uint64_t BytesSent() const;
  uint64_t BytesReceived() const;

 private:
  explicit NetTransport(_ENetHost* host);
  _ENetPeer* PeerAt(int peer) const;
  // Encodes and queues a message with the library's packet flags on one of the channels.
  void SendOn(int peer, const NetMessage& message, uint32_t flags, uint8_t channel);
  _ENetHost* host_;
};
