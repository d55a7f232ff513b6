#include "ui/menus/MenuAudio.h"

namespace gameui {

namespace {
std::function<void(const MenuAudioRequest&)>& Sink() {
    static std::function<void(const MenuAudioRequest&)> sink;
    return sink;
}
}  // namespace

void MenuAudio(const MenuAudioRequest& request) {
    if (Sink()) Sink()(request);
}

void SetMenuAudioSink(std::function<void(const MenuAudioRequest&)> sink) { Sink() = std::move(sink); }

}  // namespace gameui
