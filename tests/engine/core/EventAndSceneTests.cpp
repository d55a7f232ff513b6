#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(EventTest, ListenersChangedDuringARaiseAreSafe) {
    Event<int> event;
    std::vector<std::string> calls;
    // The tokens are declared before the listeners, which capture them by reference and read them
    // only during a raise, when they hold their real values.
    Event<int>::Token second = 0, third = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Removing a later listener during the raise: it is not called any more.
        event.Remove(third);
        // Adding one during the raise: it waits for the next raise.
        event.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.Add([&](int v) {
        calls.push_back("second " + std::to_string(v));
        event.Remove(second);  // a listener removing itself
    });
    third = event.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    // The first listener removes the third again here, so removing a token that is already gone
    // must do no harm.
    event.Raise(2);
    // "first" adds another late listener each raise; only the one from raise 1 is called now.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
}

TEST(EventTest, SubscriptionUnsubscribesWhenItGoes) {
    Event<> event;
    int n = 0;
    {
        // The subscription lives only in this block: the raise inside it counts, the one after it
        // finds no listener, so n stays at 1.
        Subscription s(event, std::function<void()>([&] { ++n; }));
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

// A subscription kept past its event (a screen outliving its level) must end without touching
// the freed event; the sanitizer build turns a touch into a failure.
TEST(EventTest, SubscriptionThatOutlivesItsEventEndsQuietly) {
    int n = 0;
    Subscription kept;
    Subscription moved;
    {
        auto event = std::make_unique<Event<int>>();
        kept = Subscription(*event, std::function<void(int)>([&](int v) { n += v; }));
        Subscription first(*event, std::function<void(int)>([&](int v) { n += 10 * v; }));
        moved = std::move(first);
        event->Raise(1);
        EXPECT_TRUE(kept.Connected());
    }
    EXPECT_EQ(n, 11);
    EXPECT_TRUE(kept.Active());
    EXPECT_FALSE(kept.Connected());
    EXPECT_FALSE(moved.Connected());
    kept.Reset();
    EXPECT_FALSE(kept.Active());
}

// Moving an event keeps its listeners and the subscriptions that remove them; a copy has its own.
TEST(EventTest, SubscriptionFollowsAMovedEventAndLeavesACopyAlone) {
    int n = 0;
    Event<> original;
    auto sub = std::make_unique<Subscription>(original, std::function<void()>([&] { ++n; }));
    Event<> copy = original;
    Event<> moved = std::move(original);
    EXPECT_TRUE(sub->Connected());
    sub.reset();
    EXPECT_EQ(moved.ListenerCount(), 0u);
    moved.Raise();
    EXPECT_EQ(n, 0);
    copy.Raise();
    EXPECT_EQ(n, 1);
}

// A listener may destroy the event that is calling it; the rest of the raise goes on safely.
TEST(EventTest, AListenerMayDestroyItsEventDuringTheRaise) {
    auto event = std::make_unique<Event<>>();
    int after = 0;
    Subscription later;
    event->Add([&] { event.reset(); });
    later = Subscription(*event, std::function<void()>([&] { ++after; }));
    event->Raise();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(later.Connected());
}

// A component that listens only while it is enabled, the way screens listen to the game.
Event<> g_tick;
// Counts raises of g_tick and, if lifecycle is set, notes each callback in order. Enable and
// disable must come in pairs, since the subscription is made in one and dropped in the other.
class Listener : public Component {
public:
    int heard = 0;
    std::vector<std::string>* lifecycle = nullptr;

protected:
    void Awake() override { Note("awake"); }
    void OnEnable() override {
        Note("enable");
        // The callback holds this, so the subscription must not outlive the component; as a member
        // it is dropped with it at the latest.
        _sub = Subscription(g_tick, std::function<void()>([this] { ++heard; }));
    }
    void OnDisable() override {
        Note("disable");
        _sub.Reset();
    }
    void Start() override { Note("start"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) {
        // Without a list nothing is noted, which lets other tests use the component as a plain
        // object to search for.
        if (lifecycle) lifecycle->push_back(what);
    }
    Subscription _sub;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineForTests();
        Clock::Main().SetFixedStep(1.0f / 60.0f);
    }
    void TearDown() override {
        ResetEngineForTests();
        Clock::Main().ClearFixedStep();
    }
};

TEST_F(SceneTest, ListenersSubscribeWhenEnabledAndUnsubscribeWhenDisabled) {
    std::vector<std::string> lifecycle;
    auto& scenes = SceneManager::Main();
    scenes.Register("Level", [&](SceneBuild& b) {
        // The list is set after AddComponent returns, yet the test expects to see "awake" and
        // "enable". Both callbacks must therefore wait until the step has had its chance to fill
        // in fields.
        b.Step([&](Scene& s) { s.CreateObject("l")->AddComponent<Listener>()->lifecycle = &lifecycle; });
    });
    scenes.LoadScene("Level");
    auto* l = scenes.FindObjectOfType<Listener>();
    ASSERT_NE(l, nullptr);
    g_tick.Raise();
    l->SetEnabled(false);
    g_tick.Raise();
    l->SetEnabled(true);
    // Start waits for the first frame. As the component was switched off and on before it, "start"
    // comes after the second "enable" in the list below.
    RunFrame(0);
    g_tick.Raise();
    l->Owner()->SetActive(false);
    g_tick.Raise();
    // Of the four raises, the first and the third count; the second meets a disabled component and
    // the last an inactive object.
    EXPECT_EQ(l->heard, 2);
    EXPECT_EQ(scenes.FindObjectOfType<Listener>(), nullptr);
    EXPECT_EQ(scenes.FindObjectOfType<Listener>(true), l);
    // The object is already inactive, so unloading adds "destroy" but no further "disable".
    scenes.UnloadAll();
    EXPECT_EQ(lifecycle,
              (std::vector<std::string>{"awake", "enable", "disable", "enable", "start", "disable", "destroy"}));
    EXPECT_EQ(g_tick.ListenerCount(), 0u);
}

TEST_F(SceneTest, UpdatesRunInOrderThenCreationOrder) {
    std::vector<std::string> order;
    struct Ordered : Component {
        std::string name;
        int order = 0;
        std::vector<std::string>* out = nullptr;
        int UpdateOrder() const override { return order; }
        void Update() override { out->push_back(name); }
    };
    auto& scenes = SceneManager::Main();
    scenes.Register("Level", [&](SceneBuild& b) {
        b.Step([&](Scene& s) {
            for (auto [name, o] :
                 {std::pair{"b", 0}, std::pair{"late", 10}, std::pair{"c", 0}, std::pair{"early", -5}}) {
                auto* c = s.CreateObject(name)->AddComponent<Ordered>();
                c->name = name;
                c->order = o;
                c->out = &order;
            }
        });
    });
    scenes.LoadScene("Level");
    RunFrame(0);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "b", "c", "late"}));
}

TEST_F(SceneTest, BackgroundLoadReportsProgressAndPersistentObjectsSurvive) {
    auto& scenes = SceneManager::Main();
    scenes.Register("Launcher", [](SceneBuild& b) {
        b.Step([](Scene& s) {
            // The manager's object is moved out of its scene into the persistent one, so unloading
            // the launcher takes just the other object.
            s.CreateObject("manager")->AddComponent<Listener>()->Owner()->DontDestroyOnLoad();
            s.CreateObject("launcher only");
        });
    });
    scenes.Register("Menu", [](SceneBuild& b) {
        // Four steps make four units of progress. The index is captured by value because the steps
        // run long after this loop has ended.
        for (int i = 0; i < 4; ++i) b.Step([i](Scene& s) { s.CreateObject("menu part " + std::to_string(i)); });
    });
    scenes.LoadScene("Launcher");
    auto op = scenes.LoadSceneAsync("Menu", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    std::vector<float> progress;
    while (!op->IsDone()) {
        EXPECT_EQ(scenes.GetScene("Menu"), nullptr) << "the scene is visible before its load finished";
        RunFrame(0);
        progress.push_back(op->Progress());
    }
    // A background load runs one step per frame, so four frames finish it, with the last at
    // progress 1.
    EXPECT_EQ(progress.size(), 4u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // The launcher and the menu are counted; the persistent scene is not in this list.
    EXPECT_EQ(scenes.LoadedScenes().size(), 2u);

    scenes.UnloadSceneAsync("Launcher");
    // Unloading in the background takes effect in a frame, not in the call itself.
    RunFrame(0);
    ASSERT_EQ(scenes.LoadedScenes().size(), 1u);
    EXPECT_EQ(scenes.LoadedScenes()[0]->Name(), "Menu");
    auto* manager = scenes.FindObjectOfType<Listener>();
    ASSERT_NE(manager, nullptr) << "the persistent manager went with its scene";
    EXPECT_EQ(manager->Owner()->GetScene(), &scenes.PersistentScene());

    // A single load replaces the menu but still keeps the manager.
    scenes.Register("Level", [](SceneBuild& b) { b.Step([](Scene& s) { s.CreateObject("level"); }); });
    auto levelOp = scenes.LoadSceneAsync("Level", LoadSceneMode::Single);
    while (!levelOp->IsDone()) RunFrame(0);
    ASSERT_EQ(scenes.LoadedScenes().size(), 1u);
    EXPECT_EQ(scenes.LoadedScenes()[0]->Name(), "Level");
    EXPECT_EQ(scenes.FindObjectOfType<Listener>(), manager);
    // A name that was not registered gives a null operation, so callers must check before they
    // poll it.
    EXPECT_EQ(scenes.LoadSceneAsync("Nowhere", LoadSceneMode::Single), nullptr);
}

// A step that waits (for work on another thread) holds the background load for as many frames as
// it needs; loading at once waits for it there and then.
TEST_F(SceneTest, AWaitingStepHoldsTheLoadUntilItIsDone) {
    auto& scenes = SceneManager::Main();
    int polls = 0;
    scenes.Register("Level", [&](SceneBuild& b) {
        b.Step([](Scene& s) { s.CreateObject("first"); });
        b.StepUntil([&](Scene& s) {
            if (++polls < 3) return false;
            s.CreateObject("waited");
            return true;
        });
        b.Step([](Scene& s) { s.CreateObject("last"); });
    });
    auto op = scenes.LoadSceneAsync("Level", LoadSceneMode::Single);
    int frames = 0;
    while (!op->IsDone() && frames < 20) {
        RunFrame(0);
        ++frames;
    }
    EXPECT_EQ(frames, 5);  // first, two polls that wait, the one that finishes, last
    EXPECT_EQ(polls, 3);
    auto has = [](Scene* scene, const char* name) {
        for (auto& o : scene->Objects())
            if (o->Name == name) return true;
        return false;
    };
    ASSERT_NE(scenes.GetScene("Level"), nullptr);
    EXPECT_TRUE(has(scenes.GetScene("Level"), "waited"));

    polls = 0;
    Scene* now = scenes.LoadScene("Level");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(polls, 3);
    EXPECT_TRUE(has(now, "last"));
}

TEST_F(SceneTest, AnUpdateThatReplacesTheSceneDoesNotTouchFreedComponents) {
    auto& scenes = SceneManager::Main();
    int updatedAfterSwap = 0;
    struct Swapper : Component {
        // Replaces the scene in the middle of the update pass, so nothing of this component may be
        // used after the call.
        void Update() override { SceneManager::Main().LoadScene("Other"); }
    };
    struct Counter : Component {
        int* n = nullptr;
        void Update() override { ++*n; }
    };
    scenes.Register("Level", [&](SceneBuild& b) {
        b.Step([&](Scene& s) {
            s.CreateObject("swap")->AddComponent<Swapper>();
            // Created after the swapper and with the same update order, so its turn would come
            // later in the same frame. A pass that went on over its old list would call it and
            // raise the count.
            s.CreateObject("count")->AddComponent<Counter>()->n = &updatedAfterSwap;
        });
    });
    scenes.Register("Other", [](SceneBuild& b) { b.Step([](Scene& s) { s.CreateObject("other"); }); });
    scenes.LoadScene("Level");
    RunFrame(0);
    EXPECT_EQ(updatedAfterSwap, 0);
    EXPECT_EQ(scenes.LoadedScenes()[0]->Name(), "Other");
}

class Manager : public Singleton<Manager> {};

TEST_F(SceneTest, TheFirstSingletonStaysTheInstance) {
    auto& scenes = SceneManager::Main();
    scenes.Register("Launcher", [](SceneBuild& b) {
        b.Step([](Scene& s) {
            s.CreateObject("first")->AddComponent<Manager>();
            // The second component must not take over the instance that the first one holds.
            s.CreateObject("second")->AddComponent<Manager>();
        });
    });
    Scene* scene = scenes.LoadScene("Launcher");
    auto* first = scene->Objects()[0]->GetComponent<Manager>();
    EXPECT_EQ(Manager::Instante(), first);
    scenes.UnloadAll();
    // The instance is cleared with its object, so no dangling pointer is left for the next scene.
    EXPECT_EQ(Manager::Instante(), nullptr);
}

}  // namespace

namespace {
// A manager that keeps itself in Awake must not make its scene skip the next object.
class KeepsItself : public engine::Component {
protected:
    void Awake() override { Owner()->DontDestroyOnLoad(); }
};

TEST_F(SceneTest, AnObjectLeavingForThePersistentSceneWhileWakingSkipsNoOther) {
    auto& scenes = SceneManager::Main();
    std::vector<std::string> lifecycle;
    scenes.Register("Launcher", [&](SceneBuild& b) {
        b.Step([&](Scene& s) {
            s.CreateObject("manager")->AddComponent<KeepsItself>();
            s.CreateObject("next")->AddComponent<Listener>()->lifecycle = &lifecycle;
        });
    });
    auto op = scenes.LoadSceneAsync("Launcher", LoadSceneMode::Single);
    while (!op->IsDone()) RunFrame(0);
    EXPECT_NE(scenes.FindObjectOfType<KeepsItself>(), nullptr);
    auto* next = scenes.FindObjectOfType<Listener>();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsActiveAndEnabled()) << "the object after the manager never woke";
    next->lifecycle = nullptr;
}
}  // namespace

// A listener may outlive the event it listens to (a scene destroys its objects newest first, so
// the globe's subscription to the country selector goes after the selector). Letting it go must
// not touch the event that is gone, nor another one made in its place.
TEST(EventTest, ASubscriptionMayOutliveItsEvent) {
    using IntEvent = engine::Event<int>;
    alignas(IntEvent) unsigned char place[sizeof(IntEvent)];
    auto* event = new (place) IntEvent();
    int heard = 0;
    auto subscription = std::make_unique<engine::Subscription>(*event, [&](int) { ++heard; });
    event->Raise(1);
    EXPECT_EQ(heard, 1);
    event->~IntEvent();
    // Another event in the very same place, with a listener of the same token.
    event = new (place) IntEvent();
    {
        engine::Subscription other(*event, [&](int) { heard += 10; });
        subscription.reset();
        EXPECT_EQ(event->ListenerCount(), 1u) << "the old subscription removed a listener of another event";
        event->Raise(1);
        EXPECT_EQ(heard, 11);
    }
    event->~IntEvent();
}
