/*
 * Reads and sets the playback level of the default card's "Master" control through a mixer handle
 * that lives for one call. The public functions silence ALSA's error output first, then build a
 * MasterControl, whose non-null element means that the control exists and has a usable range. No
 * level is kept between calls, so a change made by another program shows at the next read.
 */
#include "shell/SystemVolume.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>

namespace
{
/** The "Master" element of the default card's simple mixer, open for one call. */
class MasterControl
{
public:
    MasterControl()
    {
        if (snd_mixer_open (&mixer, 0) < 0)
        {
            mixer = nullptr;
            return;
        }

        // A failure here leaves element null but mixer set, so the destructor still closes the
        // handle.
        if (snd_mixer_attach (mixer, "default") < 0 || snd_mixer_selem_register (mixer, nullptr, nullptr) < 0
            || snd_mixer_load (mixer) < 0)
            return;

        snd_mixer_selem_id_t* id = nullptr;
        snd_mixer_selem_id_alloca (&id);
        snd_mixer_selem_id_set_index (id, 0);
        snd_mixer_selem_id_set_name (id, "Master");
        element = snd_mixer_find_selem (mixer, id);

        // An empty range counts as no control, since getGain divides by maximum - minimum.
        if (element != nullptr && (! snd_mixer_selem_has_playback_volume (element)
                                   || snd_mixer_selem_get_playback_volume_range (element, &minimum, &maximum) < 0
                                   || maximum <= minimum))
            element = nullptr;
    }

    ~MasterControl()
    {
        if (mixer != nullptr)
            snd_mixer_close (mixer);
    }

    snd_mixer_t* mixer = nullptr;
    snd_mixer_elem_t* element = nullptr;
    long minimum = 0, maximum = 0;
};

// ALSA prints its own complaints about missing cards to stderr; the program reports
// unavailability itself.
void quietErrors (const char*, int, const char*, int, const char*, ...) {}

struct QuietAlsa
{
    QuietAlsa() { snd_lib_error_set_handler (&quietErrors); }
};
} // namespace

bool SystemVolume::isAvailable()
{
    static QuietAlsa quiet;
    return MasterControl().element != nullptr;
}

float SystemVolume::getGain()
{
    static QuietAlsa quiet;
    MasterControl control;

    if (control.element == nullptr)
        return 0.0f;

    long value = 0;

    if (snd_mixer_selem_get_playback_volume (control.element, SND_MIXER_SCHN_FRONT_LEFT, &value) < 0)
        return 0.0f;

    return (float) (value - control.minimum) / (float) (control.maximum - control.minimum);
}

bool SystemVolume::setGain (float gain)
{
    static QuietAlsa quiet;
    MasterControl control;

    // std::clamp would let a NaN through, and lround gives no usable value for one.
    if (control.element == nullptr || ! std::isfinite (gain))
        return false;

    const auto g = std::clamp (gain, 0.0f, 1.0f);
    // With a range of 0 to 87, a gain of 0.5 gives 43.5, which rounds to 44.
    const long value = control.minimum + std::lround ((double) g * (double) (control.maximum - control.minimum));
    return snd_mixer_selem_set_playback_volume_all (control.element, value) >= 0;
}
