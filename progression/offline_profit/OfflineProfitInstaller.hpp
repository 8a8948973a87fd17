// Gameplay-scene installer of offline profit: the reward service, the popup
// presenter and the start-up, each single. The start-up is chosen when it is
// first resolved: the remote setting "ExtraReward" (an int, non-zero is on,
// off by default) gives the real one, otherwise one that does nothing.
// Content: "ScreenTemplate" (the popup template), "ScreenParent" (where the
// popup is shown), "OfflineProfitConfig" ({"data": ...}) and
// "OfflineProfitScreenParams" (pools and particle range), all required.
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "progression/offline_profit/OfflineProfitConfig.hpp"
#include "progression/offline_profit/OfflineProfitScreenParams.hpp"

namespace Brackwell::Dockmere::OfflineProfit {

class OfflineProfitInstaller : public Platform::ComponentBase<OfflineProfitInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    Platform::TemplateRef _screenTemplate;
    Platform::Handle<Platform::GameObject> _screenParent;
    std::shared_ptr<const OfflineProfitConfig> _offlineProfitConfig;
    OfflineProfitScreenParams _offlineProfitScreenParams;
};

} // namespace Brackwell::Dockmere::OfflineProfit
