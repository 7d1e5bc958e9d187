"""What the e2e scripts share about the program: the files of its data folder
(GBK bytes, CR LF lines, as the program writes them) and its main window as a
person sees it."""

import os

from harness import a11y, controls, xinput

DATA_FOLDER = "数据"
MAIN_TITLE = "Qorvalin"
MAIN_SIZE = (380, 339)
SETUP_TITLE = "设置窗口"
ABOUT_TITLE = "作者信息"


def gbk_lines(*lines):
    return "\r\n".join(lines).encode("gbk")


def write_data_file(folder, name, content):
    """Writes bytes into the data folder beside the program, making the folder."""
    data = os.path.join(folder, DATA_FOLDER)
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, name), "wb") as out:
        out.write(content)


def read_data_file(folder, name):
    with open(os.path.join(folder, DATA_FOLDER, name), "rb") as data:
        return data.read()


def class_list_file(names):
    """config.ini listing the classes in order."""
    return gbk_lines("[程序配置]", "班级名=" + "".join(f"{name}|" for name in names), "")


def roster_file(size, rows):
    """A class file as the set-up window saves it: rows are (number, name)."""
    return gbk_lines("[程序配置]", f"班级人数={size}", "第一次运行=false", "",
                     "[学号数据]", *(f"{number}={name}" for number, name in rows))


def centred(size, screen):
    width, height = size
    return xinput.Rect((screen.width - width) // 2, (screen.height - height) // 2, width, height)


class MainWindow:
    """The main window's controls, found as a person finds them: by caption,
    or by place where a label is empty."""

    def __init__(self, app, window):
        self.app = app
        self.window = window
        self.classes = a11y.find(window, "combo box")
        self.start_button = a11y.find(window, "push button", "开始")
        self.settings_button = a11y.find(window, "push button", "设置")
        self.author_link = a11y.find(window, "label", "作者信息")
        # The centres of the number label (62, 66, 256 x 128) and the name
        # label (37, 188, 306 x 80).
        self.number_label = a11y.control_at(window, 190, 130, "label")
        self.name_label = a11y.control_at(window, 190, 228, "label")

    @classmethod
    def of(cls, pid):
        app = a11y.application(pid)
        return cls(app, a11y.wait_window(app, MAIN_TITLE))

    def shown(self):
        """(number, name) as the two large labels show them."""
        return a11y.text(self.number_label), a11y.text(self.name_label)

    def close_by_escape(self):
        a11y.focus_window(self.window)
        xinput.key("Escape")

    def expect_no_class_warning(self):
        """The warning that a press of 开始 without a class gives; answered with
        a real click on its button."""
        box = controls.message_box(self.app, "未选择班级")
        assert box.text == "请选择一个班再开始抽取！", box.text
        assert box.buttons == ["确定"], box.buttons
        box.click("确定")
        box.wait_closed()
