// A character kind's hand-over pace: how often it takes and gives one item.
#pragma once

#include "shell/settings/ConfigBase.hpp"

namespace Brackwell::Dockmere::Configs {

class CharacterConfig : public ConfigBase {
public:
    CharacterConfig() = default;
    float ReceiveProductInterval() const { return _receiveProductInterval; }
    float SendProductInterval() const { return _sendProductInterval; }

    template <class V>
    void Fields(V& v);

private:
    float _receiveProductInterval = 0;
    float _sendProductInterval = 0;
};

} // namespace Brackwell::Dockmere::Configs
