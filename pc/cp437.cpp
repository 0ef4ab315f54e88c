// Code page 437 glyphs: written with the presenter.
