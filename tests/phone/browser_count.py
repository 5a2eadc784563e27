#!/usr/bin/env python3
"""Counts on the phone page in headless Chromium at a phone's size, as a person would: open the
address, pick a category, type counts into the first items with "次へ" after each, and wait until
the page shows each one sent. Usage: browser_count.py URL CATEGORY SHOTS_DIR COUNT...
Exit 0 when every count was sent; otherwise a message on stderr and exit 1."""
import os
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait


def find_binary(names):
    for folder in os.environ.get("PATH", "").split(os.pathsep) + ["/usr/bin", "/usr/lib/chromium"]:
        for name in names:
            path = os.path.join(folder, name)
            if os.path.isfile(path) and os.access(path, os.X_OK):
                return path
    return None


def main():
    url, category, shots = sys.argv[1], sys.argv[2], sys.argv[3]
    counts = sys.argv[4:]
    os.makedirs(shots, exist_ok=True)
    options = webdriver.ChromeOptions()
    options.binary_location = find_binary(["chromium", "chromium-browser"])
    for arg in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
                "--no-first-run", "--disable-extensions", "--window-size=390,844"):
        options.add_argument(arg)
    options.add_experimental_option("mobileEmulation", {
        "deviceMetrics": {"width": 390, "height": 844, "pixelRatio": 1.0, "touch": True}})
    driver = webdriver.Chrome(service=Service(find_binary(["chromedriver"])), options=options)
    try:
        wait = WebDriverWait(driver, 10)
        driver.get(url)
        wait.until(lambda d: d.find_elements(By.CSS_SELECTOR, "button.cat"))
        driver.save_screenshot(os.path.join(shots, "phone-categories.png"))
        buttons = [b for b in driver.find_elements(By.CSS_SELECTOR, "button.cat") if b.text.strip() == category]
        if not buttons:
            raise RuntimeError("no category button " + category)
        buttons[0].click()
        wait.until(lambda d: len(d.find_elements(By.CSS_SELECTOR, "#items .item input.count")) >= len(counts))
        inputs = driver.find_elements(By.CSS_SELECTOR, "#items .item input.count")
        inputs[0].click()
        for value in counts:
            active = driver.switch_to.active_element
            active.send_keys(value)
            driver.find_element(By.ID, "next").click()
        items = driver.find_elements(By.CSS_SELECTOR, "#items .item")[:len(counts)]
        wait.until(lambda d: all("sent" in (i.get_attribute("class") or "") for i in items))
        driver.save_screenshot(os.path.join(shots, "phone-items.png"))
        for item, value in zip(items, counts):
            shown = item.find_element(By.CSS_SELECTOR, "input.count").get_attribute("value")
            if shown != value:
                raise RuntimeError("input shows %r, typed %r" % (shown, value))
        print("sent", len(counts), "counts")
        return 0
    finally:
        driver.quit()


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Exception as e:  # noqa: BLE001 - every failure is reported the same way
        print("browser check failed: %s" % e, file=sys.stderr)
        sys.exit(1)
