// The command console of the play screen: Space shows the line, letters type, Enter
// carries out the word; Escape pauses, F1 pauses and shows help.
#include "app/Form.h"
#include "platform/window/Input.h"

void TForm1::PlayKey(uint16_t Key) {
    if (Key == platform::vkReturn) {
        // The whole text against each word, exactly, in this order.
        if (ConsoleText == "EXIT") {
            Terminate();
        } else if (ConsoleText == "LIFE") {
            Lives = static_cast<uint8_t>(Lives + 10);  // 250 lives become 4
        } else if (ConsoleText == "POW") {
            Score += 1000;
        } else if (ConsoleText == "NEXT") {
            LevelDone();
        }
        ConsoleText.clear();
    } else if (Key == platform::vkEscape) {
        Pause();
    } else if (Key == platform::vkF1) {
        // Help is read over the pause dialog: the balls wait, and leaving it leaves the
        // player paused, to go on with Enter.
        Pause();
        ShowHelp();
    } else if (Key == platform::vkSpace) {
        ConsoleOn = !ConsoleOn;
    } else if (Key >= 'A' && Key <= 'Z') {
        // The letter keys' codes are the capitals, with or without Shift.
        if (ConsoleOn) ConsoleText += static_cast<char>(Key);
    }
}
