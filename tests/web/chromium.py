"""Debian's Chromium under its WebDriver, as the site's tests and its benchmark start it: headless, with a
profile of its own below `work`, nothing fetched in the background, and the logs asked for kept."""

import os
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def start_chromium(work, logs, arguments=(), prefs=None):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in (
        "--headless",
        "--disable-gpu",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--user-data-dir=" + tempfile.mkdtemp(dir=work),
        *arguments,
    ):
        options.add_argument(argument)
    if prefs:
        options.add_experimental_option("prefs", prefs)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {log: "ALL" for log in logs})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
