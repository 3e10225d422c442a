"""The chat's emoticons, from the installed colour emoji font."""

from .fonts import EMOJI, font
from .suits import SUITS, pip
from .svg import picture, shrunk_image

# In the order of the chat's tokens.
EMOTICONS = (
    "🙂", "🙁", "😃", "😎", "😮", "😉", "😢", "😁", "😊", "😘",
    "😛", "😴", "🤮", "😇", "👋", "😒", "👏", "🤔", "😅", "😌",
    "😄", "🤣", "🥊", "🙅", "👍", "👎", "🤭", "⏰", "clubs", "diamonds",
    "hearts", "spades", "💪", "🎵", "😕", "🥱", "😡", "😔", "🤝", "😈",
    "✋", "💄", "😓", "😞", "😑", "🤦", "🤓", "😟", "🙇", "🥳",
    "🤙", "🤗", "❤", "💔", "🌧", "☀", "😏", "✉", "🍕", "🎂",
    "💰", "🌷", "🎬", "💃", "🍸", "🥴", "🚬", "🤘", "🤯", "😵",
    "😋", "📱", "☕", "🍺", "🤐",
)


def files():
    for index, sign in enumerate(EMOTICONS):
        drawing = pip(sign, 8, 8, 14) if sign in SUITS else shrunk_image(font(EMOJI).bitmap(sign), -0.5, 0, 17, 16)
        yield f"files/emote/{index}.svg", picture(16, 16, drawing)
