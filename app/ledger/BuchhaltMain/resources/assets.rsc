# The fixed-asset register.

browse BRANL2 {
    title "die;Anlage;Anlagen"
    table "*sAnlagen" key=9472
    columns 9472 9482 9486 9487 9489 9483
}
