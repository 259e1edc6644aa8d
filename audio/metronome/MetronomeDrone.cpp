/*
 * Gives presets a drone they can copy and move like a value, although its real type is chosen at
 * run time. Calls pass through ensureModel, which makes a model on demand from the installed
 * factory or, without one, from StoredDroneElement. That fallback keeps a copy of the XML element
 * it read and writes it back with the current name. The factory is shared by all drones, so it
 * should be set before the first is made.
 */
#include "audio/metronome/MetronomeDrone.h"

namespace QuorAudio
{

namespace
{
    /** The drone model used until the exercise model is installed: keeps the element it read,
        so a preset file read and written again keeps its drones whole.
    */
    class StoredDroneElement final : public MetronomeDroneModel
    {
    public:
        StoredDroneElement() = default;

        // Written out because unique_ptr cannot be copied; cloneDrone relies on it for a deep
        // copy.
        StoredDroneElement (const StoredDroneElement& other)
            : element (other.element != nullptr ? std::make_unique<juce::XmlElement> (*other.element) : nullptr),
              name (other.name), loopLengthBeats (other.loopLengthBeats)
        {
        }

        std::unique_ptr<juce::XmlElement> writeToXml() const override
        {
            // Starts from the stored element, so attributes and children unknown here survive. The
            // name is set afterwards because setDroneName changes only the member. The loop length
            // stays in memory and is not written.
            auto e = element != nullptr ? std::make_unique<juce::XmlElement> (*element)
                                        : std::make_unique<juce::XmlElement> (MetronomeDrone::tagName);
            e->setAttribute ("name", name);
            return e;
        }

        bool readFromXml (const juce::XmlElement& e) override
        {
            if (! e.hasTagName (MetronomeDrone::tagName))
                return false;

            element = std::make_unique<juce::XmlElement> (e);
            name = e.getStringAttribute ("name", name);
            return true;
        }

        std::unique_ptr<MetronomeDroneModel> cloneDrone() const override
        {
            return std::make_unique<StoredDroneElement> (*this);
        }

        juce::String getDroneName() const override               { return name; }
        void setDroneName (const juce::String& newName) override  { name = newName; }
        void setDroneLoopLengthBeats (double beats) override      { loopLengthBeats = beats; }

    private:
        std::unique_ptr<juce::XmlElement> element;
        juce::String name;
        double loopLengthBeats = 0.0;
    };

    MetronomeDrone::Factory& installedFactory()
    {
        // Built on first use, so a drone created during static initialisation still finds a valid,
        // empty factory.
        static MetronomeDrone::Factory factory;
        return factory;
    }

    std::unique_ptr<MetronomeDroneModel> makeModel()
    {
        // A missing factory and one that returns null both end in the stored-element model, so the
        // result is not null and ensureModel can dereference it.
        if (auto& f = installedFactory())
            if (auto m = f())
                return m;

        return std::make_unique<StoredDroneElement>();
    }
} // namespace

MetronomeDrone::MetronomeDrone (const juce::String& name)
    : model (makeModel())
{
    // An empty name keeps whatever name the model starts with.
    if (name.isNotEmpty())
        model->setDroneName (name);
}

// ensureModel first gives a moved-from source a new model, so there is always something to clone.
MetronomeDrone::MetronomeDrone (const MetronomeDrone& other)
    : model (other.ensureModel().cloneDrone())
{
}

MetronomeDrone::MetronomeDrone (MetronomeDrone&& other) noexcept
    : model (std::move (other.model))
{
}

MetronomeDrone& MetronomeDrone::operator= (const MetronomeDrone& other)
{
    if (this != &other)
        model = other.ensureModel().cloneDrone();

    return *this;
}

MetronomeDrone& MetronomeDrone::operator= (MetronomeDrone&& other) noexcept
{
    // Swapping hands the old model to the source, which destroys or reuses it, and makes
    // self-assignment harmless.
    model.swap (other.model);
    return *this;
}

MetronomeDrone::~MetronomeDrone() = default;

MetronomeDroneModel& MetronomeDrone::ensureModel() const
{
    // Const callers get here too, which is why the member is mutable.
    if (model == nullptr)
        model = makeModel();

    return *model;
}

juce::String MetronomeDrone::getName() const                       { return ensureModel().getDroneName(); }
void MetronomeDrone::setName (const juce::String& newName)         { ensureModel().setDroneName (newName); }
void MetronomeDrone::setLoopLengthBeats (double beats)             { ensureModel().setDroneLoopLengthBeats (beats); }
std::unique_ptr<juce::XmlElement> MetronomeDrone::writeToXml() const { return ensureModel().writeToXml(); }
bool MetronomeDrone::readFromXml (const juce::XmlElement& e)       { return ensureModel().readFromXml (e); }

void MetronomeDrone::setFactory (Factory newFactory)
{
    // Existing drones keep their model, so as() still gives nullptr for those made with another
    // one.
    installedFactory() = std::move (newFactory);
}

} // namespace QuorAudio
