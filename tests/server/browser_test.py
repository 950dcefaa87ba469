#!/usr/bin/env python3
"""The page in a real browser (headless Chromium through chromedriver): the
fields filled, «Рассчитать» and «Подобрать по СП 63» pressed, and the report's
19 lines, the findings and the verdict the same as rigel-cli prints for the
same inputs. Usage: browser_test.py BIN_DIR [SCREENSHOT_DIR]"""
import json
import os
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

from server_fixture import Server

BIN = sys.argv.pop(1)
SHOTS = sys.argv.pop(1) if len(sys.argv) > 1 else None


def browser(width, height):
    options = webdriver.ChromeOptions()
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 "--window-size=%d,%d" % (width, height), "--lang=ru"):
        options.add_argument(flag)
    options.add_argument("--user-data-dir=" + tempfile.mkdtemp(prefix="rigel-chromium."))
    options.binary_location = "/usr/bin/chromium"
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    # A window is at least 500 px wide: a phone's width is emulated.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1,
                            "mobile": width < 500})
    return driver


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(BIN, "--threads", "2")
        cls.url = "http://127.0.0.1:%d/" % cls.server.port

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def wait_for_verdict(self, driver, old=""):
        WebDriverWait(driver, 60).until(
            lambda d: d.find_element(By.ID, "verdict").text not in ("", old, "Считаю…", "Подбираю…")
            and "Введите" not in d.find_element(By.ID, "verdict").text)
        return driver.find_element(By.ID, "verdict").text

    def test_report_findings_and_verdict_as_the_tool_prints_them(self):
        driver = browser(1920, 1080)
        try:
            driver.get(self.url)
            length = driver.find_element(By.ID, "length")
            length.clear()
            length.send_keys("600")
            load = driver.find_element(By.ID, "load")
            load.clear()
            load.send_keys("50")
            Select(driver.find_element(By.ID, "class")).select_by_visible_text("B25")
            driver.find_element(By.ID, "calculate").click()
            verdict = self.wait_for_verdict(driver)
            out, _, _ = self.server.cli(["report", "--json", "--length=600", "--load=50"])
            self.assertEqual(driver.find_element(By.ID, "report").get_attribute("textContent"),
                             "\n".join(json.loads(out)["report"]))
            out, _, _ = self.server.cli(["check", "--json", "--length=600", "--load=50",
                                         "--class=B25", "--exposure=indoor", "--rows=1"])
            check = json.loads(out)
            self.assertEqual(verdict, check["verdict"])
            shown = [li.text for li in driver.find_elements(By.CSS_SELECTOR, "#findings li")]
            self.assertEqual(shown, [("✓ " if f["ok"] else "✗ ") + f["text"]
                                     for f in check["findings"]])
            self.assertEqual(driver.find_element(By.ID, "verdict").get_attribute("aria-live"),
                             "polite")
            self.assertTrue(driver.find_elements(By.CSS_SELECTOR, "#drawing svg"))
            if SHOTS:
                driver.save_screenshot(os.path.join(SHOTS, "server-page-1920.png"))

            driver.find_element(By.ID, "design").click()
            WebDriverWait(driver, 60).until(
                lambda d: d.find_element(By.ID, "section").get_attribute("value") != "")
            verdict = self.wait_for_verdict(driver)
            out, _, _ = self.server.cli(["design", "--json", "--length=600", "--load=50",
                                         "--class=B25", "--exposure=indoor"])
            chosen = json.loads(out)["design"]
            self.assertEqual(driver.find_element(By.ID, "section").get_attribute("value"),
                             "%sx%s" % (chosen["b_mm"], chosen["h_mm"]))
            self.assertEqual(verdict, json.loads(out)["check"]["verdict"])
        finally:
            driver.quit()

    def test_every_field_has_a_label_and_the_page_fits_a_phone(self):
        driver = browser(360, 800)
        try:
            driver.get(self.url)
            for field in driver.find_elements(By.CSS_SELECTOR, "input, select"):
                fid = field.get_attribute("id")
                labels = driver.find_elements(By.CSS_SELECTOR, "label[for='%s']" % fid)
                wrapped = field.find_elements(By.XPATH, "ancestor::label")
                self.assertTrue(labels or wrapped, fid)
            driver.find_element(By.ID, "calculate").click()
            self.wait_for_verdict(driver)
            width = driver.execute_script("return document.documentElement.scrollWidth")
            self.assertLessEqual(width, 360)
            if SHOTS:
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": 360, "height": 2000, "deviceScaleFactor": 1,
                                        "mobile": True})
                driver.save_screenshot(os.path.join(SHOTS, "server-page-360.png"))
        finally:
            driver.quit()


if __name__ == "__main__":
    unittest.main()
