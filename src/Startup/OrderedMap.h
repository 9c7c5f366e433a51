#pragma once
#include <QHash>
#include <QList>

// Insertion-ordered map; reading a missing key yields (and adds) the default value.
// Used for the language map and for every per-tab field.
template <typename K, typename V>
class OrderedMap
{
public:
    V &operator[](const K &key)
    {
        auto it = values_.find(key);
        if (it == values_.end()) {
            keys_.append(key);
            it = values_.insert(key, V{});
        }
        return it.value();
    }
    V value(const K &key, const V &fallback = V{}) const { return values_.value(key, fallback); }
    bool contains(const K &key) const { return values_.contains(key); }
    void insert(const K &key, const V &v) { (*this)[key] = v; }
    void remove(const K &key)
    {
        if (values_.remove(key))
            keys_.removeOne(key);
    }
    void clear()
    {
        keys_.clear();
        values_.clear();
    }
    const QList<K> &keys() const { return keys_; }
    int size() const { return keys_.size(); }
    bool isEmpty() const { return keys_.isEmpty(); }

private:
    QList<K> keys_;
    QHash<K, V> values_;
};

template <typename T>
using TabMap = OrderedMap<int, T>;
