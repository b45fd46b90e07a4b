# Runs the installed Orca as a user's session runs it, with two changes for listening tests:
# every utterance is written to the file named by the first argument at the moment Orca hands it
# to the speech server (one "SPEECH OUTPUT: '...'" line each), and key echo is off, so that what is
# heard after a key is the program's answer and not the key's name.
# Started through the interpreter and not as "orca", Orca's start-up neither refuses to run beside
# another user's Orca nor ends one: scenarios run side by side on one machine.
import logging
import sys

handler = logging.FileHandler(sys.argv[1], mode='w', encoding='utf-8')
handler.setFormatter(logging.Formatter('%(message)s'))
speech = logging.getLogger('speech')
speech.setLevel(logging.INFO)
speech.addHandler(handler)

from orca import orca
from orca import settings

# Orca gives up when its start takes longer than ten seconds, which a machine busy with builds can
# take: a scenario waits for Orca's first words with its own, longer limit instead.
settings.timeoutTime = 0

manager = orca.getSettingsManager()
manager.activate(None, {'enableKeyEcho': False})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
