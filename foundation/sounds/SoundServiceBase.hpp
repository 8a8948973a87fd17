// Plays sounds by id: looks the id up in the sound list and plays one of its
// clips on the shared music source, the shared effects source (as a one-shot)
// or a source of the sound's own. A reactive switch, remembered under the
// preference "Sound", mutes or unmutes every source the service made.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/prefs/IPrefsService.hpp"
#include "foundation/sounds/SoundId.hpp"
#include "foundation/sounds/SoundServiceParams.hpp"
#include "foundation/sounds/SoundsData.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/text/Guid.hpp"
#include "platform/text/Random.hpp"

namespace Brackwell::Utils::Sounds {

class SoundServiceBase : public Platform::IDisposable {
public:
    static constexpr std::string_view SoundPrefsKey = "Sound";

    SoundServiceBase(SoundsData sounds, SoundServiceParams params, std::shared_ptr<Prefs::IPrefsService> prefs,
                     Platform::Random& random = Platform::Random::Shared());
    ~SoundServiceBase() override;

    // Adds the music source, the effects source and one source per sound that
    // has its own, all on the common root and routed to the default group,
    // and maps every id to its source. A second binding of an id, an unknown
    // source type or a second Init fails. Then takes the switch from the
    // preference, when there is one.
    void Init();
    // Keeps every source's mute and the preference in step with the switch,
    // starting with its current value.
    void Run();
    void Dispose() override;

    // The sound switch; the settings popup sets it.
    Platform::ReactiveProperty<bool>& IsEnabledProp() { return _isEnabledProp; }

    // Fails with "No sound: <name>" for an id without a binding and with
    // KeyNotFound before Init. A binding without clips logs a warning and
    // plays nothing, leaving what plays alone.
    void RequestSoundPlay(const SoundId& id);
    // Stops the source of a sound with its own source or of a music sound; a
    // one-shot cannot be stopped (ArgumentOutOfRange).
    void RequestSoundStop(const SoundId& id);

    // Routes the music to the tempo group while any returned handle is held.
    Platform::Disposable SpeedUpMusicTempo();

    // The source a sound plays on; null before Init or for an unknown id.
    Platform::AudioSource* SourceOf(const SoundId& id) const;
    Platform::AudioSource* MusicSource() const { return _music.Get(); }
    Platform::AudioSource* EffectsSource() const { return _sfx.Get(); }

private:
    const SoundBinding& RequireBinding(const SoundId& id) const;
    Platform::AudioSource& RequireSource(const SoundId& id) const;
    Platform::AudioSource& AddSource();

    SoundsData _sounds;
    SoundServiceParams _params;
    std::shared_ptr<Prefs::IPrefsService> _prefs;
    Platform::Random* _random;

    Platform::ReactiveProperty<bool> _isEnabledProp{true};
    std::unordered_map<Platform::Guid, Platform::Handle<Platform::AudioSource>> _sources;
    // Every source made, for the switch: shared ones and each sound's own.
    std::vector<Platform::Handle<Platform::AudioSource>> _created;
    Platform::Handle<Platform::AudioSource> _music;
    Platform::Handle<Platform::AudioSource> _sfx;
    // Shared with the handles SpeedUpMusicTempo hands out, which may outlive the service.
    std::shared_ptr<int> _musicTempoSpeedUpRequestCount = std::make_shared<int>(0);
    bool _initialized = false;
    Platform::CompositeDisposable _disposable;
};

} // namespace Brackwell::Utils::Sounds
