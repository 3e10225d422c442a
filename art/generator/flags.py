"""A flag for every country that a profile can name, from the installed flag pictures."""

import json
import re
from pathlib import Path

from .fonts import lettering
from .svg import path, pen, picture, rect, shrunk_image

COUNTRIES = Path(__file__).resolve().parents[2] / "src/core/countries.cpp"
ISO_NAMES = Path("/usr/share/iso-codes/json/iso_3166-1.json")
PICTURES = Path("/usr/share/iso-flags-png-320x240")

# The pictures of places that ISO 3166 spells differently, or that fly the flag of the country they belong to.
PICTURE_NAMES = {
    "Aland Islands": "ax", "Ashmore Island": "au", "Baker Islands": "us", "Bonaire": "bq",
    "British Virgin Islands": "vg", "Brunei": "bn", "Burma": "mm", "Cape Verde": "cv",
    "Central African Rebublic": "cf", "Clipperton Island": "fr", "Cocos Islands": "cc", "Coral Sea Islands": "au",
    "Cote d'Ivoire": "ci", "Curacao": "cw", "Democratic Republic of the Congo": "cd", "East Timor": "tl",
    "Eqautorial Guinea": "gq", "Faeroe Islands": "fo", "Falkland Islands": "fk", "Glorisio Islands": "tf",
    "Heard Islands and McDonald Islands": "hm", "Howland Island": "us", "Ivory Coast": "ci", "Jan Mayen": "sj",
    "Jarvis Island": "us", "Johnston Atoll": "us", "Macau": "mo", "Macedonia": "mk", "Micronesia": "fm",
    "Midway Islands": "us", "North Ireland": "gb", "Palestine": "ps", "Pitcairn Islands": "pn", "Reunion": "re",
    "Saint Barts": "bl", "Saint Helena": "sh", "Saint Martin": "mf", "Scotland": "_scotland", "Sint Maarten": "sx",
    "Svalbard": "sj", "Swaziland": "sz", "Tromelin Island": "tf", "Turkey": "tr", "Turks and Caicos": "tc",
    "U.S. Virgin Islands": "vi", "Vatican": "va", "Wales": "_wales",
}

# Places of which there is no picture.
PLATES = {
    "Alberta": "AB", "Azores": "AZO", "Balearic Islands": "BAL", "British Columbia": "BC", "Canary Islands": "CAN",
    "Corsica": "COR", "Galapagos Islands": "GAL", "Madeira Islands": "MAD", "Netherlands Antilles": "ANT",
    "Saba": "SAB", "Sardinia": "SAR", "Sint Eustatius": "EUS",
}


def _picture_names():
    countries = json.loads(ISO_NAMES.read_bytes())["3166-1"]
    return {country[key]: country["alpha_2"].lower()
            for country in countries for key in ("name", "common_name", "official_name") if key in country
            } | PICTURE_NAMES


def _cloth(country, picture_names):
    if country in PLATES:
        return rect(0, 0, 30, 20, fill="#35598c") + lettering(PLATES[country], 15, 10, 8.5, "#ffffff", max_width=25)
    if country == "England":
        return rect(0, 0, 30, 20, fill="#ffffff") + path("M13 0h4v8h13v4H17v8h-4v-8H0V8h13z", fill="#ce1124")
    # The installed pictures have a margin and a bevel, which fall outside ours.
    png = (PICTURES / f"{picture_names[country]}.png").read_bytes()
    return rect(0, 0, 30, 20, fill="#ffffff") + shrunk_image(png, -3.9, -3.9, 37.8, 27.8)


def files():
    picture_names = _picture_names()
    edge = rect(0.25, 0.25, 29.5, 19.5, **pen("#000000", 0.5, 0.4))
    for country in re.findall(r'^ +"(.+)",$', COUNTRIES.read_text(), re.MULTILINE):
        yield f"files/flags/{country}.svg", picture(30, 20, _cloth(country, picture_names), edge)
