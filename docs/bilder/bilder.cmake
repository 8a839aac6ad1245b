# The joint diagrams of the guide: each is drawn by quoval-bericht --svg from the
# start-up joint with the changes given here, which are those typed in the
# transcript named beside it. Entries: name|transcript|assignments (";"-free).
set(QUOVAL_DOC_PICTURES
  "verspannung_startwerte|beispiel_startwerte|"
  "verspannung_platten_lasten|beispiel_platten_lasten|FK=5000 FAo=30000 FAu=10000 qualitaet=6 schlussgerollt=1 n=0.5 anzPlatten=2 Ep1=210000 lp1=20 Ep2=70000 lp2=22"
)
