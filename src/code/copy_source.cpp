// The sources of copies: one pass over the file's bytes with a matcher for
// every stretch at once (Aho-Corasick: a trie of the stretches, and from
// each of its nodes the longest end of it that is also a start of one).
#include "code/copy_source.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace brivel {

namespace {

constexpr std::uint32_t kRoot = 0;

class StretchMatcher {
public:
    explicit StretchMatcher(std::span<const Bytes> stretches) {
        nodes_.emplace_back();
        std::unordered_map<std::uint64_t, std::uint32_t> children;  // node << 8 | byte
        for (std::size_t index = 0; index < stretches.size(); ++index) {
            if (stretches[index].empty()) continue;
            std::uint32_t node = kRoot;
            for (const std::uint8_t byte : stretches[index]) {
                const auto [it, added] = children.try_emplace(std::uint64_t{node} << 8 | byte,
                                                              static_cast<std::uint32_t>(nodes_.size()));
                if (added) {
                    Node grown;
                    grown.depth = nodes_[node].depth + 1;
                    nodes_.push_back(std::move(grown));
                }
                node = it->second;
            }
            if (nodes_[node].stretches.empty()) ++wanted_;
            nodes_[node].stretches.push_back(index);
            nodes_[node].pending.push_back(index);
        }
        lay_out_edges(children);
        link_ends();
    }

    // Looks through held's pieces in order, and each from its first byte,
    // for every stretch; each is given the first place found that is not at
    // its own address (own, when given), or else its own address when the
    // file holds it there.
    void find_in(std::span<const HeldBytes> held, std::span<const std::uint16_t> own,
                 std::vector<std::optional<std::uint16_t>>& sources) {
        std::vector<bool> found_at_own(own.size());
        for (const HeldBytes& piece : held) {
            std::uint32_t node = kRoot;
            for (std::size_t at = 0; at < piece.bytes.size() && wanted_ != 0; ++at) {
                node = step(node, piece.bytes[at]);
                for (std::uint32_t end = live(ends_here(node)); end != kRoot; end = live(nodes_[end].shorter)) {
                    const auto start = static_cast<std::uint16_t>(piece.address + at + 1 - nodes_[end].depth);
                    Node& n = nodes_[end];
                    // Of the stretches here, only one can stand at start.
                    std::erase_if(n.pending, [&](std::size_t index) {
                        if (index < own.size() && own[index] == start) {
                            found_at_own[index] = true;
                            return false;
                        }
                        sources[index] = start;
                        return true;
                    });
                    if (!n.pending.empty()) continue;
                    n.found = true;
                    --wanted_;
                }
            }
        }
        for (std::size_t index = 0; index < own.size(); ++index) {
            if (found_at_own[index] && !sources[index]) sources[index] = own[index];
        }
    }

private:
    struct Node {
        std::uint32_t depth = 0;
        std::uint32_t fail = kRoot;     // the longest proper end of this node's bytes that is a node
        std::uint32_t shorter = kRoot;  // the longest proper end that is a stretch yet to be found, or an end before it
        std::uint32_t first_edge = 0;   // its children, sorted by byte, in edge_bytes_ and edge_nodes_
        std::uint32_t edge_count = 0;
        bool found = false;
        std::vector<std::size_t> stretches;  // those that end here: all of one set of bytes
        std::vector<std::size_t> pending;    // of them, those not yet given a source
    };

    void lay_out_edges(const std::unordered_map<std::uint64_t, std::uint32_t>& children) {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> edges(children.begin(), children.end());
        std::sort(edges.begin(), edges.end());
        root_children_.fill(kRoot);
        for (const auto& [key, child] : edges) {
            const auto parent = static_cast<std::uint32_t>(key >> 8);
            const auto byte = static_cast<std::uint8_t>(key);
            if (parent == kRoot) root_children_[byte] = child;
            if (nodes_[parent].edge_count++ == 0) nodes_[parent].first_edge = static_cast<std::uint32_t>(edge_bytes_.size());
            edge_bytes_.push_back(byte);
            edge_nodes_.push_back(child);
        }
    }

    // The child of node by byte, or kRoot for none.
    std::uint32_t child(std::uint32_t node, std::uint8_t byte) const {
        if (node == kRoot) return root_children_[byte];
        const Node& n = nodes_[node];
        const auto first = edge_bytes_.begin() + n.first_edge;
        const auto last = first + n.edge_count;
        const auto it = std::lower_bound(first, last, byte);
        if (it == last || *it != byte) return kRoot;
        return edge_nodes_[static_cast<std::size_t>(it - edge_bytes_.begin())];
    }

    // The node of the longest end of (node's bytes, byte) that is a node.
    std::uint32_t step(std::uint32_t node, std::uint8_t byte) const {
        for (;;) {
            if (const std::uint32_t next = child(node, byte); next != kRoot) return next;
            if (node == kRoot) return kRoot;
            node = nodes_[node].fail;
        }
    }

    // The fail and shorter links, node by node in order of depth.
    void link_ends() {
        std::vector<std::uint32_t> order{kRoot};
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::uint32_t parent = order[k];
            const Node& p = nodes_[parent];
            for (std::uint32_t e = p.first_edge; e < p.first_edge + p.edge_count; ++e) {
                const std::uint32_t node = edge_nodes_[e];
                if (parent != kRoot) nodes_[node].fail = step(p.fail, edge_bytes_[e]);
                const std::uint32_t fail = nodes_[node].fail;
                nodes_[node].shorter = nodes_[fail].stretches.empty() ? nodes_[fail].shorter : fail;
                order.push_back(node);
            }
        }
    }

    std::uint32_t ends_here(std::uint32_t node) const {
        return nodes_[node].stretches.empty() ? nodes_[node].shorter : node;
    }

    // The first of end and the ends shorter than it that holds a stretch
    // not yet found, or kRoot; the ends passed over (all found) are linked
    // past, so that none is passed over twice.
    std::uint32_t live(std::uint32_t end) {
        std::uint32_t first = end;
        while (first != kRoot && nodes_[first].found) first = nodes_[first].shorter;
        while (end != first) {
            const std::uint32_t next = nodes_[end].shorter;
            nodes_[end].shorter = first;
            end = next;
        }
        return first;
    }

    std::vector<Node> nodes_;
    std::array<std::uint32_t, 256> root_children_{};
    std::vector<std::uint8_t> edge_bytes_;
    std::vector<std::uint32_t> edge_nodes_;
    std::size_t wanted_ = 0;  // nodes whose stretches are yet to be found
};

}  // namespace

std::vector<std::optional<std::uint16_t>> find_copy_sources(std::span<const HeldBytes> held,
                                                            std::span<const Bytes> stretches,
                                                            std::span<const std::uint16_t> own_addresses) {
    std::vector<std::optional<std::uint16_t>> sources(stretches.size());
    StretchMatcher matcher(stretches);
    matcher.find_in(held, own_addresses, sources);
    return sources;
}

}  // namespace brivel
