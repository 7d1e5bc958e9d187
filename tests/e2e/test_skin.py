"""The painted skin of the main window under a window manager: its band, frame,
title and skinned buttons on screen; a drag on the band moves the window, one
on the body does not; the close caption button ends the program."""

import harness
from harness import a11y, xinput
from qorvalin import MainWindow

BLUE = (34, 180, 239)
WHITE = (255, 255, 255)
BAND = 30
CAPTION_BUTTON = 30
CLOSE_HOVER = (212, 64, 39)
CLOSE_HELD = (166, 42, 21)


def over_white(colour, alpha):
    return tuple(round(255 + (channel - 255) * alpha / 255) for channel in colour)


# The frames of the button skin's pictures on the white body: three share a
# frame, at the pictures' alpha of 179; the fourth has an opaque one.
BUTTON_OUTLINES = (over_white((170, 178, 189), 179), (154, 154, 154))


def near(pixel, colour, tolerance=2):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def dark(pixel):
    return sum(pixel) < 200


def shifted(place, dx, dy):
    return xinput.Rect(place.x + dx, place.y + dy, place.width, place.height)


def test_skin_looks_and_answers_the_mouse(session):
    program = session.install("点名 工具").start()
    main = MainWindow.of(program.pid)
    place = a11y.extents(main.window)
    width, height = place.width, place.height
    picture = xinput.capture(place)

    # The band, 30 pixels high: the icon at its left end, the title beside it.
    band = picture.pixels(120, 0, width - 120 - 3 * CAPTION_BUTTON, BAND)
    assert set(band) == {BLUE}, set(band)
    assert set(picture.pixels(1, BAND, width - 2, 4)) == {WHITE}
    assert set(picture.pixels(0, 0, 24, BAND)) - {BLUE}, "no icon in the band"
    assert any(dark(pixel) for pixel in picture.pixels(24, 0, 96, BAND)), "no title in the band"
    # The 1-pixel frame of the same blue around the white body.
    frame = (picture.pixels(0, BAND, 1, height - BAND)
             + picture.pixels(width - 1, BAND, 1, height - BAND)
             + picture.pixels(0, height - 1, width, 1))
    assert set(frame) == {BLUE}, set(frame)
    assert set(picture.pixels(1, BAND, 30, 100)) == {WHITE}

    # The skinned buttons: the outline of a button skin along their top edge
    # (not at its ends: the two buttons share a column, where their translucent
    # frames overlap), and a dark caption.
    for button in (main.start_button, main.settings_button):
        box = a11y.extents(button)
        left, top = box.x - place.x, box.y - place.y
        outline = picture.pixels(left + 1, top, box.width - 2, 1)
        assert all(any(near(pixel, colour) for colour in BUTTON_OUTLINES) for pixel in outline), \
            (a11y.name(button), set(outline))
        caption = picture.pixels(left + 2, top + 2, box.width - 4, box.height - 4)
        assert any(dark(pixel) for pixel in caption), f"no caption on {a11y.name(button)}"

    # A drag on the body leaves the window; one on the band moves it along.
    xinput.drag((place.x + 20, place.y + 150), (place.x + 80, place.y + 190))
    drag_band(main.window, 80, 50)
    moved = shifted(place, 80, 50)
    harness.wait_until_equal(lambda: a11y.extents(main.window), moved,
                             "the window to stay where it was left")

    # The close caption button reddens under the pointer, darker while held,
    # and ends the program when released over it.
    close_x, close_y = moved.x + width - CAPTION_BUTTON + 5, moved.y + 5
    xinput.move(close_x, close_y)
    wait_for_pixel(close_x, close_y, CLOSE_HOVER)
    xinput.mouse_down(close_x, close_y)
    wait_for_pixel(close_x, close_y, CLOSE_HELD)
    xinput.mouse_up()
    program.assert_clean_exit()


def drag_band(window, dx, dy):
    """Drags the band from its middle: holds the button, nudges the pointer until
    the window manager has the window follow it, then moves on and lets go.
    While the window manager moves it, only the X window tells where it is."""
    place = a11y.extents(window)
    x_window = a11y.x_window_of(window)
    start_x, start_y = place.x + place.width // 2, place.y + BAND // 2
    xinput.mouse_down(start_x, start_y)
    nudge = [0]

    def following():
        nudge[0] = nudge[0] % 3 + 1
        xinput.move(start_x + nudge[0], start_y)
        return xinput.geometry(x_window) != place

    harness.wait_for(following, "the window to follow the pointer on the band")
    xinput.move(start_x + dx, start_y + dy)
    harness.wait_until_equal(lambda: xinput.geometry(x_window), shifted(place, dx, dy),
                             "the window to follow the drag")
    xinput.mouse_up()


def wait_for_pixel(x, y, colour):
    harness.wait_until_equal(lambda: xinput.capture(xinput.Rect(x, y, 1, 1)).pixel(0, 0), colour,
                             f"the screen at ({x}, {y}) to turn {colour}")


if __name__ == "__main__":
    harness.main(test_skin_looks_and_answers_the_mouse, window_manager=True)
