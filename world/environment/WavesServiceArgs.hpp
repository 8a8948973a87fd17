// The water installer's scene data: the water view template, where it is
// placed, the grid's cells along local x and z, and the wave sampling's
// height scale and sine count.
#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/scene_io/TemplateRef.hpp"

namespace Brackwell::Dockmere {

struct WaterGridSize {
    int X = 1;
    int Y = 1;

    // "X", "Y": each at least 1.
    template <class V>
    void Fields(V& v);
};

struct WavesServiceArgs {
    // Its root carries a WavesView.
    Platform::TemplateRef Template;
    Platform::Handle<Platform::GameObject> Root;
    WaterGridSize Size;
    float HeightScale = 1.0f;
    // 1, 2, 4 or 8 sines per axis; any other count samples flat water.
    int SineCount = 1;

    // "Template" and "Root" are required; "Size", "HeightScale", "SineCount".
    template <class V>
    void Fields(V& v);
};

} // namespace Brackwell::Dockmere
