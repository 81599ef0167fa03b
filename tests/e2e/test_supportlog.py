"""The log for support: every line of standard error, the browser engine's
included, also in the user's state folder with its time, and never a
password; the shell's own debug lines when asked for."""

import re
import unittest

from harness import AppTestCase, QuietHandler, project_version

TIME = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d\d:\d\d) ")


class SupportLogTest(AppTestCase):
    window_manager = False

    def test_log_holds_standard_error(self):
        port = self.serve(QuietHandler, late=True).port  # never up: the connection is refused
        for row, arguments in [("as the desktop starts it", ()), ("verbose", ("--verbose",))]:
            with self.subTest(row):
                app = self.start({"Server": f"http://mird:secret-word@127.0.0.1:{port}/app"},
                                 arguments=arguments, name=row)
                self.assertEqual(app.wait_for_line(f"Could not load http://mird@127.0.0.1:{port}/app: "),
                                 "the server refused the connection")
                self.close(app)
                # Standard error ends once the log has every line.
                self.assertFalse([reader for reader in app.readers if reader.is_alive()])

                log = app.log.read_text()
                lines = log.splitlines()
                self.assertTrue(all(TIME.match(line) for line in lines), log)
                lines = [TIME.sub("", line) for line in lines]
                # The version, the process, and the Qt and engine it runs on.
                self.assertEqual(lines[:2], [f"vantrelnut {project_version()} started, process {app.process.pid}",
                                             self.version_lines()[1]])
                self.assertEqual(lines[2:], app.stderr)
                self.assertIn("Disconnect", app.stderr)
                self.assertNotIn("secret-word", log)
                shell_lines = [line for line in app.stderr if line.startswith("vantrelnut.")]
                self.assertEqual(bool(shell_lines), bool(arguments), app.stderr)
                self.assertEqual(app.log.stat().st_mode & 0o777, 0o600)


if __name__ == "__main__":
    unittest.main()
