"""The set-up window's red hint stores no font of its own, so it shows in the
font a Chinese Windows gives such a control, 宋体 at 12 pixels with lines 12
pixels apart: its two lines stand whole in its 200 x 25 pixels."""

import harness
from harness import a11y, controls, xinput
from qorvalin import SETUP_TITLE, MainWindow

HINT = "提示：请确保excel中的项目是学号在左，姓名在右。请不要复制标题行！"


def ink_bands(picture):
    """The runs of rows that hold ink (the red text on white) as (first row, height)."""
    bands = []
    previous = False
    for y in range(picture.rect.height):
        ink = any(green < 160 for _, green, _ in picture.pixels(0, y, picture.rect.width, 1))
        if ink and not previous:
            bands.append([y, 0])
        if ink:
            bands[-1][1] += 1
        previous = ink
    return [tuple(band) for band in bands]


def test_hint_shows_both_lines_whole(session):
    program = session.install("点名 工具").start()
    main = MainWindow.of(program.pid)
    controls.click(main.settings_button)
    setup = a11y.wait_window(main.app, SETUP_TITLE)
    hint = a11y.find(setup, "label", HINT)
    place = a11y.extents(hint)
    assert (place.width, place.height) == (200, 25), place

    bands = ink_bands(xinput.capture(place))
    assert len(bands) == 2, bands
    (first, first_height), (second, second_height) = bands
    assert second - first == 12, bands
    assert second_height == first_height, bands
    assert second + second_height <= place.height, bands

    a11y.focus_window(setup)
    xinput.key("Escape")
    a11y.wait_window_gone(setup)
    main.close_by_escape()
    program.assert_clean_exit()


if __name__ == "__main__":
    harness.main(test_hint_shows_both_lines_whole)
