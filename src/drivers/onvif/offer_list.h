#ifndef ORBISK_SRC_ONVIF_OFFER_LIST_H
#define ORBISK_SRC_ONVIF_OFFER_LIST_H

#include <boost/functional/hash.hpp>
#include <boost/unordered_set.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace Orbisk {

// The entries that a camera's options expand into, as offered to callers: each offer once (entries with
// equal keys are one offer, whatever else they carry), in the order first offered, and no more than a
// limit, since a small answer can multiply into more entries than anyone could list or test. The
// configurations (by token) whose new entries did not fit are remembered for a warning.
template <class Entry, class Key> class Offer_List {
public:
    using Key_Of = Key (*)(const Entry&);

    enum Outcome { added, duplicate, refused };

    Offer_List(std::size_t limit, Key_Of key_of) : limit_(limit), key_of_(key_of) {}

    Outcome offer(const Entry& entry)
    {
        const Key key = key_of_(entry);
        if (keys_.find(key) != keys_.end()) {
            return duplicate;
        }
        if (entries_.size() >= limit_) {
            if (refused_tokens_.insert(entry.token).second && refused_tokens_.size() == 1) {
                first_refused_token_ = entry.token;
            }
            return refused;
        }
        keys_.insert(key);
        entries_.push_back(entry);
        return added;
    }

    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t limit() const { return limit_; }
    // How many configurations, by distinct token, had an entry refused; the first of them.
    std::size_t refused_configurations() const { return refused_tokens_.size(); }
    const std::string& first_refused_token() const { return first_refused_token_; }

private:
    std::size_t limit_;
    Key_Of key_of_;
    std::vector<Entry> entries_;
    boost::unordered_set<Key, boost::hash<Key>> keys_;
    boost::unordered_set<std::string> refused_tokens_;
    std::string first_refused_token_;
};

} // namespace Orbisk

#endif
