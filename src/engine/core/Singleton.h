#pragma once

#include "engine/core/Component.h"

namespace engine {

// Base of a scene component of which one instance serves the whole program. The first one
// created becomes Instante; a later one leaves it as it is.
template <typename T>
class Singleton : public Component {
public:
    static T* Instante() { return static_cast<T*>(_instance); }

    // Kept as the base: while the base is being made or destroyed there is no T yet (or any
    // more) to convert to, and the cast would be undefined.
    ~Singleton() override {
        if (_instance == this) _instance = nullptr;
    }

protected:
    Singleton() {
        if (!_instance) _instance = this;
    }
    // Lets subclasses add to the creation step.
    virtual void OnCreated() {}
    void Awake() override { OnCreated(); }

private:
    static inline Singleton* _instance = nullptr;
};

}  // namespace engine
