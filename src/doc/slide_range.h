// SlideRange: an album's slides in list order, as const references.
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "doc/slide.h"

namespace lumiframe::doc {

// A view over the album's owning list that hands out `const Slide&`, so whoever reads the slides
// cannot change them through it.
class SlideRange {
 public:
  using List = std::vector<std::unique_ptr<Slide>>;

  // Wraps the vector's iterator and dereferences twice, first to the owning pointer and then to
  // the slide. A const unique_ptr still gives a writable Slide, so it is the const in reference
  // and pointer that keeps readers from changing it. As with the vector's own iterators, adding or
  // removing slides can invalidate it.
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = Slide;
    using difference_type = std::ptrdiff_t;
    using pointer = const Slide*;
    using reference = const Slide&;

    // Iterator concepts need a default constructor; the result points into no list and must be
    // assigned before it is dereferenced.
    Iterator() = default;
    explicit Iterator(List::const_iterator at) : at_(at) {}

    reference operator*() const { return **at_; }
    pointer operator->() const { return at_->get(); }
    // The index applies to the list position first, then the owning pointer found there is
    // followed.
    reference operator[](difference_type n) const { return *at_[n]; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) { return Iterator(at_++); }
    Iterator& operator--() {
      --at_;
      return *this;
    }
    Iterator operator--(int) { return Iterator(at_--); }
    Iterator& operator+=(difference_type n) {
      at_ += n;
      return *this;
    }
    Iterator& operator-=(difference_type n) {
      at_ -= n;
      return *this;
    }
    // The iterator is taken by value, so += moves the copy and the caller's stays put.
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.at_ - b.at_; }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }
    // The sign of the distance gives the order: positions 2 and 5 differ by -3, which compares as
    // less.
    friend std::strong_ordering operator<=>(const Iterator& a, const Iterator& b) {
      return (a.at_ - b.at_) <=> 0;
    }

   private:
    List::const_iterator at_{};
  };

  // Keeps only the list's address, so the list must outlive the range; begin, end and size read it
  // afresh at each call.
  explicit SlideRange(const List& slides) : slides_(&slides) {}

  Iterator begin() const { return Iterator(slides_->begin()); }
  Iterator end() const { return Iterator(slides_->end()); }
  std::size_t size() const { return slides_->size(); }

 private:
  const List* slides_;
};

}  // namespace lumiframe::doc
