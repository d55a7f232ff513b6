#pragma once

#include "engine/core/Component.h"

namespace engine {

// Base of a scene component of which one instance serves the whole program. The first one
// created becomes Instante; a later one leaves it as it is.
template <typename T>
class Singleton : public Component {
public:
    static T* Instante() { return _instance; }

    ~Singleton() override {
        if (_instance == static_cast<T*>(this)) _instance = nullptr;
    }

protected:
    Singleton() {
        if (!_instance) _instance = static_cast<T*>(this);
    }
    // Lets subclasses add to the creation step.
    virtual void OnCreated() {}
    void Awake() override { OnCreated(); }

private:
    static inline T* _instance = nullptr;
};

}  // namespace engine
