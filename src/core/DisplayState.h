#pragma once

#include <QObject>
#include <utility>

// Which of Vellora's two displays (the palette, in its Full Display or Desktop Printer form, and
// the Drawer) shows, and which one Show brings back after Hide. The displays, the menus and the
// display shortcut keep it; its signal lets the menus follow.
class DisplayState final : public QObject {
    Q_OBJECT
public:
    enum class Display { None, Palette, Drawer };

    bool paletteShown() const { return m_paletteShown; }
    bool drawerShown() const { return m_drawerShown; }
    bool anyShown() const { return m_paletteShown || m_drawerShown; }
    // The display that Show brings back: chosen by the last View command or start-up.
    bool paletteChosen() const { return m_paletteChosen; }
    bool drawerChosen() const { return m_drawerChosen; }
    // The display that showed last.
    Display lastShown() const { return m_lastShown; }

    void setPaletteShown(bool shown) { set(m_paletteShown, shown); }
    void setDrawerShown(bool shown) { set(m_drawerShown, shown); }
    void setPaletteChosen(bool chosen) { set(m_paletteChosen, chosen); }
    void setDrawerChosen(bool chosen) { set(m_drawerChosen, chosen); }
    void setLastShown(Display display) {
        if (std::exchange(m_lastShown, display) != display)
            Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    void set(bool& flag, bool value) {
        if (std::exchange(flag, value) != value)
            Q_EMIT changed();
    }

    bool m_paletteShown = false;
    bool m_drawerShown = false;
    bool m_paletteChosen = false;
    bool m_drawerChosen = false;
    Display m_lastShown = Display::None;
};
