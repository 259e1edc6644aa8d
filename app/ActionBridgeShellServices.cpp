// Services the application shell asks of the controller around suspend and shutdown.
#include "app/ActionBridge.h"

//==============================================================================
void ActionBridge::showBubbleMessage (const juce::String& text, int milliseconds, int width)
{
    if (bubbleMessageHandler)
        bubbleMessageHandler (text, milliseconds, width);
}
