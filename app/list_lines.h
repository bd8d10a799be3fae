// The lines of a list box. A short list holds its lines; a long one (the
// data list, up to 100005 lines) makes each line only when it is asked for,
// so that a load builds no hundred thousand strings that nobody reads: the
// window asks for the rows on screen, the report for the summary lines.
// Either way a line reads the same.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace orva {

class ListLines {
public:
    using LineAt = std::function<std::string(std::size_t)>;

    ListLines() = default;
    // Lines held as given.
    ListLines(std::vector<std::string> lines) : held_(std::move(lines)) {}
    ListLines(std::initializer_list<std::string> lines) : held_(lines) {}
    // `count` lines, line i made by lineAt(i) each time it is read.
    ListLines(std::size_t count, LineAt lineAt) : count_(count), lineAt_(std::move(lineAt)) {}

    std::size_t size() const { return lineAt_ ? count_ : held_.size(); }
    bool empty() const { return size() == 0; }
    std::string operator[](std::size_t i) const { return lineAt_ ? lineAt_(i) : held_[i]; }
    std::string back() const { return (*this)[size() - 1]; }

    std::vector<std::string> toVector() const {
        if (!lineAt_) return held_;
        std::vector<std::string> v;
        v.reserve(count_);
        for (std::size_t i = 0; i < count_; ++i) v.push_back(lineAt_(i));
        return v;
    }
    operator std::vector<std::string>() const { return toVector(); }

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string;

        const_iterator() = default;
        const_iterator(const ListLines* list, std::size_t i) : list_(list), i_(i) {}
        std::string operator*() const { return (*list_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++i_;
            return old;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const ListLines* list_ = nullptr;
        std::size_t i_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const ListLines& a, const std::vector<std::string>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < b.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    friend bool operator==(const ListLines& a, const ListLines& b) { return a == b.toVector(); }

private:
    std::vector<std::string> held_;
    std::size_t count_ = 0;
    LineAt lineAt_;
};

}  // namespace orva
