#pragma once

#include <cstdint>
#include <memory>

// A set of flags numbered from 0. Flag n is bit (n mod 32) of word (n div 32).
// Up to 32 flags live in one word (SmallBitSet), more in an array of words
// (LargeBitSet); BitSet holds whichever fits. Operations on another set read
// it only through BitCount and Word, so the two kinds mix freely.
class BitSetImpl {
public:
    virtual ~BitSetImpl() = default;

    virtual void Resize(unsigned bitCount) = 0;
    virtual unsigned BitCount() const = 0;
    // Adds the other set's flags.
    virtual void OrWith(const BitSetImpl& other) = 0;
    virtual void Set(unsigned index) = 0;
    virtual void SetAll() = 0;
    // Removes the other set's flags.
    virtual void AndNot(const BitSetImpl& other) = 0;
    virtual void Clear(unsigned index) = 0;
    virtual void ClearAll() = 0;
    virtual bool Test(unsigned index) const = 0;
    // True when some flag is set.
    virtual bool Any() const = 0;
    virtual std::uint32_t Word(unsigned wordIndex) const = 0;
    virtual unsigned WordCount() const = 0;
    virtual bool Equals(const BitSetImpl& other) const = 0;
};

// Exactly 32 flags in one word, whatever size was asked for; indexes are
// taken modulo 32.
class SmallBitSet final : public BitSetImpl {
public:
    void Resize(unsigned bitCount) override;
    unsigned BitCount() const override;
    void OrWith(const BitSetImpl& other) override;
    void Set(unsigned index) override;
    void SetAll() override;
    void AndNot(const BitSetImpl& other) override;
    void Clear(unsigned index) override;
    void ClearAll() override;
    bool Test(unsigned index) const override;
    bool Any() const override;
    std::uint32_t Word(unsigned wordIndex) const override;
    unsigned WordCount() const override;
    bool Equals(const BitSetImpl& other) const override;

private:
    std::uint32_t word_ = 0;
};

// The asked number of flags in ceil(bits / 32) words. A flag or word index at
// or past the word count raises an assertion and has no effect; flags past the
// bit count inside the last word are accepted.
class LargeBitSet final : public BitSetImpl {
public:
    void Resize(unsigned bitCount) override;
    unsigned BitCount() const override;
    void OrWith(const BitSetImpl& other) override;
    void Set(unsigned index) override;
    void SetAll() override;
    void AndNot(const BitSetImpl& other) override;
    void Clear(unsigned index) override;
    void ClearAll() override;
    bool Test(unsigned index) const override;
    bool Any() const override;
    std::uint32_t Word(unsigned wordIndex) const override;
    unsigned WordCount() const override;
    bool Equals(const BitSetImpl& other) const override;

private:
    // Words of this set that the other set covers (32·i below its bit count).
    unsigned CoveredWords(const BitSetImpl& other) const;

    unsigned bitCount_ = 0;
    unsigned wordCount_ = 0;
    std::unique_ptr<std::uint32_t[]> words_;
};

// The holder: chooses the storage kind by size. All flags start clear.
// The storage is none only when it could not be allocated.
class BitSet {
public:
    explicit BitSet(unsigned bitCount);
    virtual ~BitSet() = default;

    BitSet(const BitSet&) = delete;
    BitSet& operator=(const BitSet&) = delete;

    // Replaces the storage by a new, clear one of the given size.
    void Resize(unsigned bitCount);

    BitSetImpl* operator->() const { return storage_.get(); }
    BitSetImpl* Storage() const { return storage_.get(); }

private:
    std::unique_ptr<BitSetImpl> storage_;
};
