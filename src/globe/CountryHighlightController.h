#pragma once

#include "content/ContentEnums.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace globe {

// One market's highlight: a group of parts drawn over that market on the globe, each with its
// own material whose "_Color" and "_EmissionColor" tint it. The globe's shader draws the parts
// from the key map (the fill over the market and the glow at its coasts and borders), so a part
// is a material and a visibility flag rather than a separate mesh.
class CountryHighlight {
public:
    struct Part {
        bool active = false;
        engine::MaterialPtr material = std::make_shared<engine::Material>();
    };

    CountryHighlight() = default;
    explicit CountryHighlight(core::CountryId id, int parts = 1) : _countryId(id), _parts(parts) {
        for (auto& p : _parts) {
            p.material->SetColor("_Color", {0, 0, 0, 0});
            p.material->SetColor("_EmissionColor", {0, 0, 0, 0});
        }
    }
    core::CountryId CountryId() const { return _countryId; }
    void Init() {}
    void Init(core::CountryId countryId) { _countryId = countryId; }
    void Set(bool isVisible, engine::Color color) {
        Set(isVisible);
        for (auto& p : _parts) {
            p.material->SetColor("_Color", color);
            p.material->SetColor("_EmissionColor", color);
        }
    }
    void Set(bool isVisible) {
        _visible = isVisible;
        for (auto& p : _parts) p.active = isVisible;
    }
    bool Visible() const { return _visible; }
    const std::vector<Part>& Parts() const { return _parts; }
    std::vector<Part>& Parts() { return _parts; }

private:
    core::CountryId _countryId = core::CountryId::US;
    bool _visible = false;
    std::vector<Part> _parts;
};

// All the highlights of the globe, addressed by market; a market without one is ignored.
class CountryHighlightController {
public:
    void Init() {
        for (auto& h : _countryHighlights) {
            engine::Log::Debug("{}", core::EnumName(h.CountryId()));
            h.Init();
        }
    }
    void Set(core::CountryId countryId, bool isVisible, engine::Color color) {
        if (auto* h = Find(countryId)) h->Set(isVisible, color);
    }
    void Set(core::CountryId countryId, bool isVisible) {
        if (auto* h = Find(countryId)) h->Set(isVisible);
    }
    // Authoring: files a part under the market's highlight, creating the highlight if needed.
    void AddNewMesh(core::CountryId countryId, CountryHighlight::Part part) {
        CountryHighlight* h = Find(countryId);
        if (!h) {
            _countryHighlights.emplace_back(countryId, 0);
            h = &_countryHighlights.back();
        }
        h->Parts().push_back(std::move(part));
    }
    CountryHighlight* Find(core::CountryId id) {
        for (auto& h : _countryHighlights)
            if (h.CountryId() == id) return &h;
        return nullptr;
    }
    std::vector<CountryHighlight>& Highlights() { return _countryHighlights; }

private:
    std::vector<CountryHighlight> _countryHighlights;
};

}  // namespace globe
