// The network transport over ENet.
#include "net/transport.h"

#include <enet/enet.h>

#include <cstring>

namespace {
// Channel 0: the reliable, ordered stream whose order is part of the protocol; 1: the input.
constexpr size_t kChannels = 2;
constexpr uint8_t kReliableChannel = 0;
constexpr uint8_t kInputChannel = 1;

// ENet thins out unreliable packets when it sees the round trip grow; the input repeats itself and
// is small, and each packet thinned out is a frame late. Never thin out.
void KeepEveryPacket(ENetPeer* peer) {
  // With a deceleration of 0, a growing round trip can no longer lower the throttle. The call
  // changes only the rates, so the next line raises the current value to the full scale as well.
  enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
  peer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
}
constexpr uint32_t kConnectTimeoutMs = 5000;
}  // namespace

// Takes ownership of `host`, which the destructor destroys.
NetTransport::NetTransport(_ENetHost* host) : host_(host) {
  // No bigger packet is accepted or reassembled, and a peer cannot make us hold more than a few
  // messages' worth of unfinished fragments.
  host_->maximumPacketSize = kMaxMessageBytes;
  host_->maximumWaitingData = 4 * kMaxMessageBytes;
}

// Balances the enet_initialize of Listen or Connect. Peers are not told of the end here, so call
// Disconnect or Drop first.
NetTransport::~NetTransport() {
  enet_host_destroy(host_);
  enet_deinitialize();
}

std::unique_ptr<NetTransport> NetTransport::Listen(uint16_t port, size_t peers, std::string& error) {
  if (enet_initialize() != 0) {
    error = "the network library could not start";
    return nullptr;
  }
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = port;
  // The two zeros leave bandwidth unlimited in both directions.
  ENetHost* host = enet_host_create(&address, peers, kChannels, 0, 0);
  if (host == nullptr) {
    enet_deinitialize();
    error = "cannot listen on UDP port " + std::to_string(port) + " (is it in use?)";
    return nullptr;
  }
  return std::unique_ptr<NetTransport>(new NetTransport(host));
}

// Only begins the handshake: a returned transport is not connected yet, and Poll later reports
// Connected or Disconnected. Looking up the name can block.
std::unique_ptr<NetTransport> NetTransport::Connect(const std::string& hostName, uint16_t port, std::string& error) {
  if (enet_initialize() != 0) {
    error = "the network library could not start";
    return nullptr;
  }
  ENetAddress address{};
  if (enet_address_set_host(&address, hostName.c_str()) != 0) {
    enet_deinitialize();
    error = "unknown host '" + hostName + "'";
    return nullptr;
  }
  address.port = port;
  // No address means no fixed port. With a single slot, the remote host is peer 0.
  ENetHost* host = enet_host_create(nullptr, 1, kChannels, 0, 0);
  if (host == nullptr) {
    enet_deinitialize();
    error = "cannot open a network socket";
    return nullptr;
  }
  // From here the transport owns the host and the library's start, so the failure below needs no
  // cleanup of its own.
  auto transport = std::unique_ptr<NetTransport>(new NetTransport(host));
  ENetPeer* peer = enet_host_connect(host, &address, kChannels, 0);
  if (peer == nullptr) {
    error = "cannot connect to " + hostName;
    return nullptr;
  }
  enet_peer_timeout(peer, 0, kConnectTimeoutMs, kConnectTimeoutMs);
  return transport;
}

_ENetPeer* NetTransport::PeerAt(int peer) const {
  if (peer < 0 || static_cast<size_t>(peer) >= host_->peerCount) return nullptr;
  return &host_->peers[peer];
}

bool NetTransport::Poll(Event& event, uint32_t timeoutMs) {
  ENetEvent raw{};
  if (enet_host_service(host_, &raw, timeoutMs) <= 0) return false;
  event = Event{};
  // The slot's index is the peer number that PeerAt turns back into a pointer; ENet reuses a slot
  // after a disconnect.
  event.Peer = static_cast<int>(raw.peer - host_->peers);
  switch (raw.type) {
    case ENET_EVENT_TYPE_CONNECT:
      // Needed on every connection, as ENet resets a slot's throttle to its defaults.
      KeepEveryPacket(raw.peer);
      event.Type = Event::Kind::Connected;
      break;
    case ENET_EVENT_TYPE_DISCONNECT:
      event.Type = Event::Kind::Disconnected;
      break;
    case ENET_EVENT_TYPE_RECEIVE:
      event.Type = Event::Kind::Received;
      // The bytes are copied out, still undecoded, because the received packet is ours to destroy.
      event.Bytes.assign(raw.packet->data, raw.packet->data + raw.packet->dataLength);
      enet_packet_destroy(raw.packet);
      break;
    case ENET_EVENT_TYPE_NONE:
      return false;
  }
  return true;
}

// Queues the message; it leaves with the next Poll or Flush. Nothing is sent to a peer still
// connecting or already closing. ENet owns the packet only once enet_peer_send succeeds, hence the
// destroy on failure.
void NetTransport::SendOn(int peer, const NetMessage& message, uint32_t flags, uint8_t channel) {
  ENetPeer* target = PeerAt(peer);
  if (target == nullptr || target->state != ENET_PEER_STATE_CONNECTED) return;
  const std::vector<uint8_t> bytes = EncodeMessage(message);
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
  if (packet != nullptr && enet_peer_send(target, channel, packet) != 0) enet_packet_destroy(packet);
}

void NetTransport::Send(int peer, const NetMessage& message) { SendOn(peer, message, ENET_PACKET_FLAG_RELIABLE, kReliableChannel); }

// Messages may be lost or overtake each other. One too large for a single datagram goes out as
// reliable fragments, since the unreliable-fragment flag is not set.
void NetTransport::SendUnreliable(int peer, const NetMessage& message) {
  SendOn(peer, message, ENET_PACKET_FLAG_UNSEQUENCED, kInputChannel);
}

void NetTransport::Flush() { enet_host_flush(host_); }

uint32_t NetTransport::RoundTripMs(int peer) const {
  const ENetPeer* target = PeerAt(peer);
  return target != nullptr ? target->roundTripTime : 0;
}

uint32_t NetTransport::RoundTripVarianceMs(int peer) const {
  const ENetPeer* target = PeerAt(peer);
  return target != nullptr ? target->roundTripTimeVariance : 0;
}

// The acknowledgement of a ping refreshes the round-trip figures above.
void NetTransport::Ping(int peer) {
  ENetPeer* target = PeerAt(peer);
  if (target != nullptr && target->state == ENET_PEER_STATE_CONNECTED) enet_peer_ping(target);
}

// Packets already queued, such as a refusal, are delivered first, so keep polling until
// Disconnected arrives.
void NetTransport::Disconnect(int peer) {
  if (ENetPeer* target = PeerAt(peer)) enet_peer_disconnect_later(target, 0);
}

// Discards what is queued and frees the slot at once; Poll reports no Disconnected for it.
void NetTransport::Drop(int peer) {
  if (ENetPeer* target = PeerAt(peer)) enet_peer_disconnect_now(target, 0);
}

// Equal minimum and maximum make this the whole wait for an overdue acknowledgement; 0 restores
// ENet's defaults.
void NetTransport::SetTimeout(int peer, uint32_t milliseconds) {
  if (ENetPeer* target = PeerAt(peer)) enet_peer_timeout(target, 0, milliseconds, milliseconds);
}

uint64_t NetTransport::BytesSent() const { return host_->totalSentData; }
uint64_t NetTransport::BytesReceived() const { return host_->totalReceivedData; }
