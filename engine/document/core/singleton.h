// Engine singletons: created on first use, registered with the engine, and
// destroyed newest first by Engine_Shutdown.
// No GL. No wx.
#pragma once

// Adds a destroy-instance routine to the registry's head (newest first).
void Engine_RegisterSingleton(void (*destroyInstance)());

// Destroys every registered singleton, newest first, and empties the registry.
void Engine_DestroySingletons();

// A class T becomes a singleton by deriving from CSingleton<T> and making
// CSingleton<T> a friend when its constructor is private.
template <class T>
class CSingleton {
public:
    static T* GetInstance() {
        if (!s_instance) {
            s_instance = new T;
            Engine_RegisterSingleton(&CSingleton<T>::DestroyInstance);
        }
        return s_instance;
    }
    static bool HasInstance() { return s_instance != nullptr; }
    static void DestroyInstance() {
        T* instance = s_instance;
        s_instance = nullptr;
        delete instance;
    }

protected:
    CSingleton() = default;
    ~CSingleton() = default;

private:
    static inline T* s_instance = nullptr;
};
