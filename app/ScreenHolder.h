#pragma once
// A long-lived screen that is built the first time something needs it: opened from the menu, a
// hook of another screen, a question before the end. Until then it holds nothing, so there is
// nothing of it to save or ask about. Once built, it lives until the holder is reset.
#include <functional>
#include <memory>
#include <vector>

template <class T>
class ScreenHolder {
public:
    // What connects a freshly built screen to the rest of the program.
    using SetUp = std::function<void(T&)>;

    // Runs on the screen when it is built (at once when it already is).
    void whenBuilt(SetUp setUp)
    {
        if (screen_)
            setUp(*screen_);
        setUps_.push_back(std::move(setUp));
    }

    // The screen, built now when it was not yet.
    T* get()
    {
        if (!screen_)
            build();
        return screen_.get();
    }
    T* operator->() { return get(); }
    T& operator*() { return *get(); }

    // The screen when it has been built, null otherwise; never builds it.
    T* built() const { return screen_.get(); }
    bool isBuilt() const { return bool(screen_); }

    // Destroys the screen (it saves its settings then); a later get() builds a new one.
    void reset() { screen_.reset(); }

private:
    void build()
    {
        screen_ = std::make_unique<T>();
        // By index: a set-up may add another one for later builds.
        for (size_t i = 0; i < setUps_.size(); ++i)
            setUps_[i](*screen_);
    }

    std::unique_ptr<T> screen_;
    std::vector<SetUp> setUps_;
};
